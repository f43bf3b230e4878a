// Listeners registered by id and told in the order they came; a listener may add or remove
// listeners while it is told (the others are told from a copy taken before).
#pragma once

#include <map>
#include <utility>

namespace framework {

template <class Listener>
class ListenerList {
public:
    int Add(Listener listener) {
        const int id = nextId_++;
        listeners_.emplace(id, std::move(listener));
        return id;
    }
    void Remove(int id) { listeners_.erase(id); }
    bool Empty() const { return listeners_.empty(); }

    template <class... Args>
    void Notify(Args&&... args) const {
        const auto snapshot = listeners_;
        for (const auto& [id, listener] : snapshot)
            listener(args...);
    }

private:
    std::map<int, Listener> listeners_;
    int nextId_ = 1;
};

} // namespace framework
