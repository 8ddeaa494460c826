// Scene and template files found by name: every NAME.json under a folder of the assets, however
// deep, so the folders can be arranged freely while the names stay what scene files and code use.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class AssetIndex {
public:
    // Indexes every "*.json" under `assetsDir`/`folder`. A name found twice keeps its first file (in
    // path order) and is noted as a conflict naming both files; a missing folder indexes nothing.
    void build(const std::string& assetsDir, const std::string& folder);
    // The file of `name`, relative to the assets folder ("scenes/levels/Level 1.json"); null if none.
    const std::string* find(std::string_view name) const;
    // "Two files named \"NAME\" under scenes/: scenes/a/NAME.json and scenes/b/NAME.json"
    const std::vector<std::string>& conflicts() const { return conflicts_; }

private:
    std::unordered_map<std::string, std::string> files_;
    std::vector<std::string> conflicts_;
};

}  // namespace eng
