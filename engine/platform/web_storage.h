// The browser's lasting storage for the web edition: the home folder (where the settings and the
// save file live by default) is kept in the browser's IndexedDB. mountPersistentStorage() mounts
// it and loads what an earlier visit kept; `ready` runs once that has arrived (or failed, with a
// log line: the game then starts with what is in memory). persistStorage() writes the folder back
// after a change; it is called by every durable file change (files.cpp). Both do nothing off the
// web.
#pragma once

#include <functional>
#include <string>

namespace eng::web {

// The folder kept in the browser's storage ("" off the web).
std::string persistentRoot();
void mountPersistentStorage(std::function<void()> ready);
void persistStorage();

}  // namespace eng::web
