#pragma once
// A list of listener functions, as buttons and sliders hold them. Listeners may
// add or remove listeners while being called; changes apply from the next call.

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Listeners {
public:
    using Function = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Function f) {
        items_.push_back({++lastId_, std::move(f)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(items_, [id](const Item& i) { return i.id == id; });
    }
    void RemoveAllListeners() { items_.clear(); }
    size_t Count() const { return items_.size(); }

    void Invoke(Args... args) const {
        std::vector<Item> snapshot = items_;
        for (const Item& i : snapshot) i.f(args...);
    }

private:
    struct Item {
        int id;
        Function f;
    };
    std::vector<Item> items_;
    int lastId_ = 0;
};

}  // namespace engine
