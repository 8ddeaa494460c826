// Small physics scenes for tests: an engine stepped one physics step per frame.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/physics/physics2d.h"
#include "tests/support/harness.h"

namespace physics_test {

using eng::Vec2;

// Writes every physics event it hears into a shared journal: "<label>.<event>:<other object>".
class ContactRecorder : public eng::Behaviour {
public:
    // Borrowed, not owned. While it is null, note() drops its line but solid events are still
    // stored in `collisions`.
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    std::vector<eng::Collision> collisions;  // every solid event, in order
    void note(const std::string& what, const std::string& other) {
        if (journal) journal->push_back(label + "." + what + ":" + other);
    }
    void onContactBegin(const eng::Collision& c) override {
        // Stores a copy, so tests can look at the event after the callback has returned.
        collisions.push_back(c);
        note("begin", c.otherName);
    }
    void onContactStay(const eng::Collision& c) override {
        collisions.push_back(c);
        note("stay", c.otherName);
    }
    void onContactEnd(const eng::Collision& c) override {
        collisions.push_back(c);
        note("end", c.otherName);
    }
    // Trigger events bring a collider and no collision record, so they reach the journal but not
    // `collisions`.
    void onTriggerBegin(eng::Collider& c) override { note("tbegin", c.object().name()); }
    void onTriggerStay(eng::Collider& c) override { note("tstay", c.object().name()); }
    void onTriggerEnd(eng::Collider& c) override { note("tend", c.object().name()); }
};

class PhysicsTest : public ::testing::Test {
public:
    // The 0.02 has to match the frame time in step(), or a frame would no longer hold exactly one
    // physics step.
    PhysicsTest() : engine(testing_support::testConfig(0.02)), physics(eng::Physics2D::of(engine)) {}

    // Must stay declared before `physics`: members are built in this order, and the reference is
    // taken from the finished engine.
    eng::Engine engine;
    eng::Physics2D& physics;
    std::vector<std::string> journal;

    // `at` is local when there is a parent and a world position otherwise.
    eng::Object& make(const std::string& name, Vec2 at, eng::Object* parent = nullptr) {
        eng::Object& o = engine.createObject(name, parent);
        if (parent)
            o.transform().setLocalPosition({at.x, at.y, 0.0f});
        else
            o.transform().setPosition({at.x, at.y, 0.0f});
        return o;
    }
    // A static floor: a box whose top is at y = 0.
    eng::Object& floor(float width = 40.0f, const std::string& name = "Floor") {
        // A height of 1 centred at -0.5 spans -1 to 0. No rigid body is added, which is what makes
        // it static.
        eng::Object& f = make(name, {0.0f, -0.5f});
        f.addComponent<eng::BoxCollider2D>().setSize({width, 1.0f});
        return f;
    }
    eng::RigidBody2D& ball(const std::string& name, Vec2 at, float radius = 0.5f, float mass = 1.0f) {
        eng::Object& o = make(name, at);
        auto& rb = o.addComponent<eng::RigidBody2D>();
        rb.setMass(mass);
        o.addComponent<eng::CircleCollider2D>().setRadius(radius);
        return rb;
    }
    ContactRecorder& recorder(eng::Object& o, const std::string& label) {
        auto& r = o.addComponent<ContactRecorder>();
        r.journal = &journal;
        r.label = label;
        return r;
    }
    // One frame of 0.02 s: exactly one physics step.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(0.02);
    }
    // Journal lines containing `part`.
    std::vector<std::string> lines(const std::string& part) const {
        // Plain substring search that keeps journal order: "begin" also finds "tbegin" lines,
        // ".begin" does not.
        std::vector<std::string> out;
        for (auto& l : journal)
            if (l.find(part) != std::string::npos) out.push_back(l);
        return out;
    }
};

inline uint32_t bits(float f) {
    // Allows bit-for-bit comparison, where 0.0f and -0.0f differ although == calls them equal.
    // Copying the bytes avoids the undefined behaviour of reading a float through an integer
    // pointer.
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace physics_test
