#pragma once

#include <QTest>

// Checks for test helpers that return bool. A failed check is recorded where
// it happens (the real cause) and makes the helper return false; the caller
// wraps the helper in QVERIFY, so the test stops there instead of running on
// into a misleading mismatch.
#define HELPER_CHECK2(condition, description)                                              \
    do {                                                                                   \
        if (!QTest::qVerify(static_cast<bool>(condition), #condition, description,       \
                            __FILE__, __LINE__))                                           \
            return false;                                                                  \
    } while (false)

#define HELPER_CHECK(condition) HELPER_CHECK2(condition, "")

// Waits up to five seconds for the condition, as QTRY_VERIFY does.
#define HELPER_TRY_CHECK(condition)                                                        \
    do {                                                                                   \
        static_cast<void>(QTest::qWaitFor([&] { return static_cast<bool>(condition); })); \
        HELPER_CHECK(condition);                                                           \
    } while (false)
