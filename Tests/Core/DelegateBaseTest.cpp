/*
 * Exercises a list of callbacks that is called in the order of adding and edited by the ids that
 * Add returns. The later tests bind a member function through a base pointer and change the list
 * from inside a running call.
 */
#include "Miscellaneous/Core/DelegateBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DelegateBase, IdsOnlyGrowAndListenersRunInOrderAdded)
{
    DelegateBase<> delegate;
    std::vector<int> calls;
    EXPECT_EQ(delegate.Add([&] { calls.push_back(0); }), 0);
    EXPECT_EQ(delegate.Add([&] { calls.push_back(1); }), 1);
    delegate.Remove(0);
    EXPECT_EQ(delegate.Add([&] { calls.push_back(2); }), 2) << "a removed id is not handed out again";

    delegate.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));

    // 42 was never given out and 0 is already gone; both removals must be harmless.
    delegate.Remove(42);
    delegate.Remove(0);
    calls.clear();
    delegate.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "unknown ids change nothing";
}

TEST(DelegateBase, EveryListenerGetsTheSameArguments)
{
    DelegateBase<int, std::string> delegate;
    std::vector<std::string> seen;
    delegate.Add([&](int n, std::string s) {
        seen.push_back(std::to_string(n) + s);
        // Changes only this listener's own copy; the next one still receives "x".
        s = "changed";
    });
    delegate.Add([&](int n, std::string s) { seen.push_back(std::to_string(n) + s); });
    delegate.Invoke(3, "x");
    EXPECT_EQ(seen, (std::vector<std::string>{"3x", "3x"}));
}

namespace
{
struct Listener
{
    virtual ~Listener() = default;
    virtual void OnLink(int* value) { *value = 1; }
};

struct DerivedListener : Listener
{
    void OnLink(int* value) override { *value = 2; }
};
}

TEST(DelegateBase, MemberFormCallsThroughTheObjectsVirtualTable)
{
    DerivedListener derived;
    Listener* asBase = &derived;
    DelegateBase<int*> delegate;
    const int id = delegate.Add(asBase, &Listener::OnLink);
    EXPECT_EQ(id, 0);

    int value = 0;
    delegate.Invoke(&value);
    // A 1 here would mean the base version had run.
    EXPECT_EQ(value, 2);
}

TEST(DelegateBase, ListenerMayRemoveItselfOrAnotherWhileBeingCalled)
{
    DelegateBase<> delegate;
    std::vector<std::string> calls;
    int selfId = -1;
    int laterId = -1;
    // The ids are captured by reference because each is known only once its Add returns, after the
    // lambda is made.
    selfId = delegate.Add([&] {
        calls.push_back("self");
        delegate.Remove(selfId);
    });
    delegate.Add([&] {
        calls.push_back("remover");
        delegate.Remove(laterId);
    });
    laterId = delegate.Add([&] { calls.push_back("later"); });
    delegate.Add([&] { calls.push_back("last"); });

    // The walk goes over the list as it was when the call began.
    delegate.Invoke();
    // "later" still runs although "remover" has just removed it. Whatever a listener uses must
    // therefore stay alive until the running Invoke ends.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "remover", "later", "last"}));

    calls.clear();
    delegate.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "last"}));
}
