/*
 * Table-driven tests of the plain-C checks for clock times, time ranges, ports and port ranges,
 * each of which takes a NUL-terminated byte string and returns whether it is valid. Each _data
 * slot pairs a text with the expected verdict, and the matching slot calls the check on
 * constData(). The rows pin down the reading rules. Clock parts are read number-style, with blanks
 * skipped and digits taken up to the first non-digit, and no part or side may reach ten bytes.
 * Ports are bare digits from 0 to 65535, and a dash splits a range into exactly two non-empty
 * sides. typedValue adds rules::PassesAnsiCheck, which runs a check over a whole typed QString.
 */
#include "rules/ValueChecks.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestValueChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clockTime_data();
    void clockTime();
    void timeRange_data();
    void timeRange();
    void port_data();
    void port();
    void portRange_data();
    void portRange();
    void nullIsNeverValid();
    void typedValue_data();
    void typedValue();
};

void TestValueChecks::clockTime_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("hours and minutes without zeros") << QByteArray("8:5") << true;
    QTest::newRow("hours and minutes with zeros") << QByteArray("08:05") << true;
    // Hours run from 0 to 24 and minutes from 0 to 59, so 24:59 is accepted.
    QTest::newRow("24 is an hour") << QByteArray("24:59") << true;
    // Text after the minute digits is ignored, so 7:30pm reads as 7:30.
    QTest::newRow("minutes read up to the first non-digit") << QByteArray("7:30pm") << true;
    QTest::newRow("a lone colon reads as 0:0") << QByteArray(":") << true;
    QTest::newRow("leading blanks are skipped") << QByteArray(" 8: 05") << true;
    QTest::newRow("25 is no hour") << QByteArray("25:00") << false;
    QTest::newRow("60 is no minute") << QByteArray("10:60") << false;
    QTest::newRow("negative hours") << QByteArray("-1:00") << false;
    QTest::newRow("no colon") << QByteArray("0800") << false;
    // Length is counted in bytes, leading zeros included: a ten-byte hour part is refused although
    // its value is 8, while the nine-byte parts below pass.
    QTest::newRow("hours of ten bytes") << QByteArray("0000000008:00") << false;
    QTest::newRow("minutes of ten bytes") << QByteArray("08:0000000000") << false;
    QTest::newRow("nine-byte parts still fit") << QByteArray("000000008:000000059") << true;
}

void TestValueChecks::clockTime()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidClockTime(text.constData()), valid);
}

void TestValueChecks::timeRange_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("a working day") << QByteArray("08:00-18:30") << true;
    // The sides are not ordered, so the end may fall before the start.
    QTest::newRow("a range over midnight") << QByteArray("18:30-08:00") << true;
    QTest::newRow("one time") << QByteArray("08:00") << true;
    QTest::newRow("24:00") << QByteArray("24:00") << true;
    QTest::newRow("empty second part") << QByteArray("08:00-") << false;
    QTest::newRow("empty first part") << QByteArray("-08:00") << false;
    QTest::newRow("bad second time") << QByteArray("08:00-25:00") << false;
    QTest::newRow("dot instead of colon") << QByteArray("8.00") << false;
    // Without a dash the whole value is one side, and its ten bytes break the length limit.
    QTest::newRow("whole value of ten bytes without a dash") << QByteArray("08:0000000") << false;
    QTest::newRow("first side of ten bytes") << QByteArray("0000008:00-09:00") << false;
    QTest::newRow("second side of ten bytes") << QByteArray("08:00-0000009:00") << false;
    // Overlong input is refused; 1 << 20 makes 1048576 bytes.
    QTest::newRow("a megabyte of text") << QByteArray(1 << 20, '1') << false;
    QTest::newRow("empty text") << QByteArray("") << false;
}

void TestValueChecks::timeRange()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidTimeRange(text.constData()), valid);
}

void TestValueChecks::port_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("80") << QByteArray("80") << true;
    QTest::newRow("0") << QByteArray("0") << true;
    QTest::newRow("65535") << QByteArray("65535") << true;
    QTest::newRow("65536") << QByteArray("65536") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    // Only digits are accepted: a sign, a blank, a letter or a high byte each fails.
    QTest::newRow("a sign") << QByteArray("+80") << false;
    QTest::newRow("a blank") << QByteArray("80 ") << false;
    QTest::newRow("a letter") << QByteArray("8O") << false;
    QTest::newRow("a byte of a Chinese character") << QByteArray("\xb0\xa1") << false;
    // A digit run too long for a long is refused rather than wrapped into range.
    QTest::newRow("more digits than a long holds") << QByteArray(40, '9') << false;
}

void TestValueChecks::port()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidPort(text.constData()), valid);
}

void TestValueChecks::portRange_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("one port") << QByteArray("80") << true;
    QTest::newRow("port 0") << QByteArray("0") << true;
    QTest::newRow("port 65535") << QByteArray("65535") << true;
    QTest::newRow("a range") << QByteArray("80-443") << true;
    // As with time ranges, a port range need not be ascending.
    QTest::newRow("a reversed range") << QByteArray("443-80") << true;
    QTest::newRow("the whole range") << QByteArray("0-65535") << true;
    QTest::newRow("65536") << QByteArray("65536") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("empty second side") << QByteArray("80-") << false;
    QTest::newRow("empty first side") << QByteArray("-80") << false;
    QTest::newRow("a blank before the port") << QByteArray(" 80") << false;
    // A second dash makes the text invalid, because only one split is allowed.
    QTest::newRow("three parts") << QByteArray("1-2-3") << false;
    QTest::newRow("nine-digit sides fit")
        << QByteArray("000000080-000000443") << true;
    QTest::newRow("a side of ten digits") << QByteArray("0000000080-443") << false;
    QTest::newRow("a value of ten digits") << QByteArray("0000000080") << false;
    QTest::newRow("a megabyte of digits") << QByteArray(1 << 20, '1') << false;
}

void TestValueChecks::portRange()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidPortRange(text.constData()), valid);
}

// Each check rejects a null pointer instead of reading through it.
void TestValueChecks::nullIsNeverValid()
{
    QVERIFY(!IsValidClockTime(nullptr));
    QVERIFY(!IsValidTimeRange(nullptr));
    QVERIFY(!IsValidPort(nullptr));
    QVERIFY(!IsValidPortRange(nullptr));
}

using Check = bool (*)(const char *);

// A value as typed, checked as Tessel reads it: the whole of it, in the
// ANSI code page.
void TestValueChecks::typedValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("port"); // a port range, else a time range
    QTest::addColumn<bool>("valid");
    QTest::newRow("port range") << u"80-443"_s << true << true;
    // An embedded NUL does not end the value. If the value were cut there, 80 and 08:00 would both
    // pass, but both rows expect failure.
    QTest::newRow("NUL after a port") << u"80\0x"_s << true << false;
    QTest::newRow("NUL before a bad second time") << u"08:00\0-25:00"_s << false << false;
    // Characters with no plain ASCII form, such as a direction mark or full-width digits, make the
    // value fail rather than being dropped or read as digits.
    QTest::newRow("right-to-left mark before a port") << u"\u200F80"_s << true << false;
    QTest::newRow("full-width digits") << u"８０"_s << true << false;
    QTest::newRow("time range") << u"08:00-18:30"_s << false << true;
}

void TestValueChecks::typedValue()
{
    QFETCH(QString, value);
    QFETCH(bool, port);
    QFETCH(bool, valid);
    // The port column picks which check PassesAnsiCheck applies to the value.
    const Check check = port ? IsValidPortRange : IsValidTimeRange;
    QCOMPARE(rules::PassesAnsiCheck(value, check), valid);
}

QTEST_GUILESS_MAIN(TestValueChecks)
#include "tst_rules_value_checks.moc"
