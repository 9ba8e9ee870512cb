/*
 * Tests Services::get<T>() and ScopedOverride<T> through a Greeter service defined only for this
 * test. The real instance, which the tests expect from Greeter::makeReal, must be made once even
 * when several threads ask at the same moment. Overrides stack and restore what was there before,
 * and a null override lets the real instance serve. What get returns is a shared_ptr that keeps an
 * ended override alive for as long as it is held.
 */
#include "platform/core/Services.h"

#include <QString>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
// A service of this test's own, with a real implementation that counts how often it is made.
class Greeter {
public:
    virtual ~Greeter() = default;
    virtual QString greeting() const = 0;
    static std::shared_ptr<Greeter> makeReal();

    // Counts the calls to makeReal. It is atomic because concurrent first requests may run it, and
    // it is never reset, so both checks for 1 rely on the real instance being made only once in
    // the process.
    static inline std::atomic_int realsMade = 0;
};

class NamedGreeter final : public Greeter {
public:
    explicit NamedGreeter(QString name) : m_name(std::move(name)) {}
    QString greeting() const override { return m_name; }

private:
    QString m_name;
};

std::shared_ptr<Greeter> Greeter::makeReal() {
    ++realsMade;
    return std::make_shared<NamedGreeter>(QStringLiteral("real"));
}

// Asks Services on every call, so the answer always reflects whichever override is current at that
// moment.
QString greeting() {
    return Services::get<Greeter>()->greeting();
}
} // namespace

TEST(Services, TheRealServiceIsMadeOnceEvenWhenManyThreadsAskFirst) {
    std::vector<std::thread> askers;
    // There are eight slots, and each thread writes only its own index, so the vector needs no
    // lock.
    std::vector<std::shared_ptr<Greeter>> answers(8);
    for (size_t i = 0; i < answers.size(); ++i)
        askers.emplace_back([&answers, i] { answers[i] = Services::get<Greeter>(); });
    for (std::thread& asker : askers)
        asker.join();
    // Eight threads raced to be first, yet only one real instance may be made.
    EXPECT_EQ(Greeter::realsMade, 1);
    // Every thread must get the very same object, not just an equal one.
    for (const auto& answer : answers)
        EXPECT_EQ(answer, answers.front());
    EXPECT_EQ(greeting(), "real");
}

TEST(Services, OverridesNestAndEachScopeGivesBackWhatWasThereBefore) {
    EXPECT_EQ(greeting(), "real");
    {
        ScopedOverride<Greeter> outer{std::make_shared<NamedGreeter>(QStringLiteral("outer"))};
        EXPECT_EQ(greeting(), "outer");
        {
            ScopedOverride<Greeter> inner{std::make_shared<NamedGreeter>(QStringLiteral("inner"))};
            EXPECT_EQ(greeting(), "inner");
            {
                // A null override does not hide the real instance.
                ScopedOverride<Greeter> none{nullptr};
                EXPECT_EQ(greeting(), "real") << "an empty override lets the real one serve";
            }
            EXPECT_EQ(greeting(), "inner");
        }
        EXPECT_EQ(greeting(), "outer");
    }
    EXPECT_EQ(greeting(), "real");
    // Resolving under and after the overrides must reuse the real instance made earlier.
    EXPECT_EQ(Greeter::realsMade, 1) << "the real one outlives the overrides; it is not made again";
}

TEST(Services, WhatAnAskerHoldsOutlivesTheScopeThatPutItThere) {
    std::shared_ptr<Greeter> held;
    std::weak_ptr<Greeter> watched;
    {
        auto doubled = std::make_shared<NamedGreeter>(QStringLiteral("double"));
        // The weak pointer observes the override's lifetime without extending it.
        watched = doubled;
        // After the move, doubled is empty, so the scope and later held are the only owners.
        ScopedOverride<Greeter> scope{std::move(doubled)};
        held = Services::get<Greeter>();
    }
    EXPECT_EQ(greeting(), "real");
    // The scope has ended, yet held still owns the override it got from get.
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(held->greeting(), "double");
    held.reset();
    EXPECT_TRUE(watched.expired()) << "nothing else keeps an ended override";
}

// Four threads keep resolving the service while the main thread installs and removes an override
// 2000 times. Any answer other than "real" or "double" would show a reader catching the stack
// mid-change.
TEST(Services, WorkersAskWhileOverridesComeAndGo) {
    std::atomic_bool stop = false;
    std::atomic_int wrong = 0;
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            while (!stop) {
                const QString said = greeting();
                if (said != QLatin1String("real") && said != QLatin1String("double"))
                    ++wrong;
            }
        });
    // Each round constructs an override and destroys it at once, so installs and removals
    // alternate as fast as possible.
    for (int round = 0; round < 2000; ++round) {
        ScopedOverride<Greeter> scope{std::make_shared<NamedGreeter>(QStringLiteral("double"))};
    }
    // stop is atomic, so each worker sees it and leaves its loop before the join.
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(greeting(), "real");
}
