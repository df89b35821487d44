/*
 * Checks which exceptions ignoringErrors swallows under each Tolerate policy. It returns true when
 * the step ran to its end and false when a tolerated exception stopped it. Any other exception
 * passes out.
 */
#include "com/ErrorTolerant.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

using namespace talvex::com;

namespace {

// What a step throws, and what each policy makes of it.
enum class Outcome { Ran, Skipped, Raised };

template <Tolerate policy>
Outcome outcomeOf(const std::function<void()>& step, bool& after)
{
    // after is set only when the step returns normally, so it tells a finished step from a skipped
    // one; any exception that escapes the policy is reported as Raised.
    after = false;
    try {
        const bool ran = ignoringErrors<policy>([&] {
            step();
            after = true;
        });
        return ran ? Outcome::Ran : Outcome::Skipped;
    } catch (...) {
        return Outcome::Raised;
    }
}

}  // namespace

TEST(ErrorTolerantStep, EachPolicyLetsPassOnlyItsFailures)
{
    struct Case {
        const char* what;
        std::function<void()> step;
        Outcome runtimeErrors;
        Outcome everyException;
    };
    const Case cases[] = {
        {"a step that succeeds", [] {}, Outcome::Ran, Outcome::Ran},
        {"a runtime error", [] { talvex::com::raise(err::Overflow); }, Outcome::Skipped, Outcome::Skipped},
        {"memory exhausted", [] { throw std::bad_alloc(); }, Outcome::Raised, Outcome::Skipped},
        {"a library fault", [] { throw std::out_of_range("index"); }, Outcome::Raised, Outcome::Skipped},
        {"not an exception of the library", [] { throw 42; }, Outcome::Raised, Outcome::Raised},
    };
    for (const Case& c : cases) {
        bool after = false;
        // RuntimeErrors tolerates only raised runtime errors. EveryException also takes bad_alloc
        // and std::out_of_range. Neither takes a thrown int.
        EXPECT_EQ(outcomeOf<Tolerate::RuntimeErrors>(c.step, after), c.runtimeErrors) << c.what;
        EXPECT_EQ(after, c.runtimeErrors == Outcome::Ran) << c.what;
        EXPECT_EQ(outcomeOf<Tolerate::EveryException>(c.step, after), c.everyException) << c.what;
        EXPECT_EQ(after, c.everyException == Outcome::Ran) << c.what;
    }
}

TEST(ErrorTolerantStep, TheUsualPolicyIsTheRuntimesErrors)
{
    int steps = 0;
    // A failing step is skipped; the next one still runs.
    EXPECT_FALSE(ignoringErrors([&] {
        ++steps;
        talvex::com::raise(err::TypeMismatch);
    }));
    EXPECT_TRUE(ignoringErrors([&] { ++steps; }));
    EXPECT_EQ(steps, 2);
    // Without a policy argument, bad_alloc passes out unchanged.
    EXPECT_THROW(ignoringErrors([] { throw std::bad_alloc(); }), std::bad_alloc);
}
