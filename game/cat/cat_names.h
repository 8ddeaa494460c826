// Object names and tags the cat's behaviours rely on in their scenes.
#pragma once

#include <string>
#include <string_view>

namespace eng {
class Component;
}

namespace game::cat_names {

inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kLead = "Liquid 0";  // the lead body, which stands for the cat
inline constexpr std::string_view kTail = "Tail";
inline constexpr std::string_view kEarLeft = "Ear Left";
inline constexpr std::string_view kEarRight = "Ear Right";
inline constexpr std::string_view kFace = "Face";
inline constexpr std::string_view kCanvas = "Canvas";
inline constexpr std::string_view kColorLerper = "Color Lerper";
inline constexpr std::string_view kMetaballCamera = "Metaball Camera";

// The layer of the cat's bodies: its bodies overlap by design and never collide with each other.
inline constexpr int kCatLayer = 8;

// "Liquid 0" .. "Liquid 8"
std::string liquid(int i);
// The body number of a name "Liquid 0" .. "Liquid 8"; -1 for any other name.
int liquidNumber(std::string_view name);

}  // namespace game::cat_names

namespace game::cat_tags {

inline constexpr std::string_view kFloor = "Floor";
inline constexpr std::string_view kWall = "Wall";
inline constexpr std::string_view kSpike = "Spike";

}  // namespace game::cat_tags

namespace game {

// One error line for a scene object a behaviour expected and did not find.
void reportMissing(const eng::Component& who, std::string_view objectName);

}  // namespace game
