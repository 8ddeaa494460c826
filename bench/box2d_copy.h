// Copies of the engine's Box2D bodies for the benchmarks' bare references.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bench {

// A copy of `s` in `world`: its body settings, its fixtures in creation order (Box2D lists the
// newest first) with `userData(fixture)` as their user data, and a dynamic body's mass.
template <class UserData>
b2Body* copyBody(b2World& world, b2Body* s, UserData userData) {
    b2BodyDef d;
    d.type = s->GetType();
    d.position = s->GetPosition();
    d.angle = s->GetAngle();
    d.linearVelocity = s->GetLinearVelocity();
    d.angularVelocity = s->GetAngularVelocity();
    d.linearDamping = s->GetLinearDamping();
    d.angularDamping = s->GetAngularDamping();
    d.allowSleep = s->IsSleepingAllowed();
    d.awake = s->IsAwake();
    d.fixedRotation = s->IsFixedRotation();
    d.bullet = s->IsBullet();
    d.enabled = s->IsEnabled();
    d.gravityScale = s->GetGravityScale();
    b2Body* c = world.CreateBody(&d);
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = s->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    std::reverse(fixtures.begin(), fixtures.end());
    for (b2Fixture* f : fixtures) {
        b2FixtureDef fd;
        fd.shape = f->GetShape();
        fd.density = f->GetDensity();
        fd.friction = f->GetFriction();
        fd.restitution = f->GetRestitution();
        fd.isSensor = f->IsSensor();
        fd.filter = f->GetFilterData();
        fd.userData.pointer = static_cast<uintptr_t>(userData(f));
        c->CreateFixture(&fd);
    }
    if (s->GetType() == b2_dynamicBody) {
        b2MassData md;
        s->GetMassData(&md);
        c->SetMassData(&md);
    }
    return c;
}

}  // namespace bench
