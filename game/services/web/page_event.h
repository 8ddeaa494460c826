// An event of the host-page bridge: handlers subscribe and unsubscribe; a raise calls the
// handlers subscribed at that moment, in subscription order, with the bridge as the sender.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

class PlimsaPlugin;

struct EmptyEventArgs {};

class PageEvent {
public:
    using Handler = std::function<void(PlimsaPlugin& sender, const EmptyEventArgs& args)>;
    using Token = int;

    Token subscribe(Handler h) {
        handlers_.push_back({++last_, std::move(h)});
        return last_;
    }
    void unsubscribe(Token t) {
        std::erase_if(handlers_, [t](const auto& e) { return e.first == t; });
    }
    void raise(PlimsaPlugin& sender) const {
        // A copy: handlers may subscribe or unsubscribe while the event is raised.
        auto now = handlers_;
        for (auto& [token, h] : now)
            if (h) h(sender, EmptyEventArgs{});
    }
    size_t count() const { return handlers_.size(); }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token last_ = 0;
};

}  // namespace game
