#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// A list of listeners with integer ids. Add returns the id, Remove takes it back; a subscriber
// removes its listeners before it is destroyed. Invoke passes every listener the same arguments.
template <typename... Args>
class DelegateBase
{
public:
    struct Listener
    {
        std::function<void(Args...)> fn;
        int id = 0;
    };

    std::vector<Listener> listeners;  ///< in the order they were added
    int nextId = 0;                   ///< only grows

    int Add(std::function<void(Args...)> fn)
    {
        const int id = nextId++;
        listeners.push_back(Listener{std::move(fn), id});
        return id;
    }

    /// Calls member on object (dispatched virtually) with the delegate's arguments.
    /// The object must outlive the listener.
    template <typename Object, typename Class>
    int Add(Object* object, void (Class::*member)(Args...))
    {
        return Add(
            std::function<void(Args...)>([object, member](Args... args) { (object->*member)(args...); }));
    }

    /// An id that is not present changes nothing.
    void Remove(int id)
    {
        listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                       [id](const Listener& listener) { return listener.id == id; }),
                        listeners.end());
    }

    /// Walks a copy of the list, so a listener may remove itself or others while it runs; a listener
    /// removed during the walk is still called in this walk.
    void Invoke(Args... args) const
    {
        const std::vector<Listener> snapshot = listeners;
        for (const Listener& listener : snapshot)
        {
            listener.fn(args...);
        }
    }
};
