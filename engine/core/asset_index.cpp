/*
 * Walks a folder tree, sorts the .json paths it finds and maps each file's bare name to its path
 * relative to the assets folder. find answers from that map without looking at the disk, so a file
 * added later stays unknown until build runs again.
 */
#include "engine/core/asset_index.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

void AssetIndex::build(const std::string& assetsDir, const std::string& folder) {
    files_.clear();
    conflicts_.clear();
    if (assetsDir.empty()) return;
    const fs::path root(assetsDir);
    std::error_code ec;
    if (!fs::is_directory(root / folder, ec)) return;
    std::vector<std::string> found;
    for (fs::recursive_directory_iterator it(root / folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            found.push_back(it->path().lexically_relative(root).generic_string());
    }
    // Directory order differs between machines; path order makes the first of two files the same everywhere.
    std::sort(found.begin(), found.end());
    for (const std::string& file : found) {
        // Folders and extension are dropped, so "scenes/a/Level 1.json" and "scenes/b/Level
        // 1.json" both give "Level 1"; emplace keeps the first and the second becomes a conflict.
        std::string name = fs::path(file).stem().string();
        auto [at, added] = files_.emplace(name, file);
        if (!added)
            conflicts_.push_back("Two files named \"" + name + "\" under " + folder + "/: " + at->second + " and " +
                                 file);
    }
}

const std::string* AssetIndex::find(std::string_view name) const {
    auto it = files_.find(std::string(name));
    return it == files_.end() ? nullptr : &it->second;
}

}  // namespace eng
