// Reading the device's self-test report out of its debug text.
#include "selftestreport.h"
#include "testenvironment.h"

#include <QtTest>

class TestSelfTestReport : public QObject {
    Q_OBJECT

private slots:
    void reports_data() {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("checks");
        QTest::addColumn<QStringList>("failed");
        using S = SelfTestReport::Status;
        const QString pass = QStringLiteral("SELFTEST START TM-40\r\n"
                                            "SELFTEST supply 3.62V OK\r\n"
                                            "SELFTEST sim 8970199000000107919 OK\r\n"
                                            "SELFTEST RESULT PASS\r\n");
        // A complete report in one piece: checks are listed in the order their lines arrive, and a
        // passing run has no failed checks.
        QTest::newRow("passed") << QStringList{pass} << int(S::Passed)
                                << QStringList{"supply", "sim"} << QStringList{};
        // The same text is fed one character per call, so the report must keep an unfinished line
        // between calls and still give the same result as the whole text.
        QStringList bytes;
        for (QChar c : pass)
            bytes.append(QString(c));
        QTest::newRow("one character at a time")
            << bytes << int(S::Passed) << QStringList{"supply", "sim"} << QStringList{};
        // The word SELFTEST is split across two pieces, and lines that do not start with it, such
        // as the boot and modem text, add no check.
        QTest::newRow("failed, other text between")
            << QStringList{"boot 2.4.1\r\nSELFTEST START TM-40\r\nSELF",
                           "TEST supply 2.91V FAIL\r\nmodem: +CEREG 0\r\n",
                           "SELFTEST radio -71dBm OK\r\nSELFTEST RESULT FAIL supply\r\n"}
            << int(S::Failed) << QStringList{"supply", "radio"} << QStringList{"supply"};
        QTest::newRow("result names two")
            << QStringList{"SELFTEST START TM-50\nSELFTEST sim missing FAIL\n"
                           "SELFTEST onewire 0 sensors FAIL\nSELFTEST RESULT FAIL sim,onewire\n"}
            << int(S::Failed) << QStringList{"sim", "onewire"} << QStringList{"sim", "onewire"};
        // A check that ends in FAIL makes the status Failed even though the RESULT line says PASS.
        QTest::newRow("a failed check outweighs a passing result")
            << QStringList{"SELFTEST START TM-40\nSELFTEST rtc stopped FAIL\nSELFTEST RESULT "
                           "PASS\n"}
            << int(S::Failed) << QStringList{"rtc"} << QStringList{"rtc"};
        // Without a complete RESULT line the report is Running, and the cut-off "SELFTEST RES" is
        // not counted as a check.
        QTest::newRow("still running")
            << QStringList{"SELFTEST START TM-40\r\nSELFTEST supply 3.62V OK\r\nSELFTEST RES"}
            << int(S::Running) << QStringList{"supply"} << QStringList{};
        // Lines seen before any START are ignored, so the status stays NotRun with no checks at
        // all.
        QTest::newRow("lines without their start are not a report")
            << QStringList{"SELFTEST supply 3.62V OK\nSELFTEST RESULT PASS\n"} << int(S::NotRun)
            << QStringList{} << QStringList{};
        // The second START discards the failed sim check of the first run, leaving only the later
        // passing one.
        QTest::newRow("a second start begins afresh")
            << QStringList{"SELFTEST START TM-40\nSELFTEST sim missing FAIL\n",
                           "SELFTEST START TM-40\nSELFTEST sim 897 OK\nSELFTEST RESULT PASS\n"}
            << int(S::Passed) << QStringList{"sim"} << QStringList{};
    }
    void reports() {
        QFETCH(QStringList, pieces);
        QFETCH(int, status);
        QFETCH(QStringList, checks);
        QFETCH(QStringList, failed);
        // A fresh report for each row, so no state carries over between rows.
        SelfTestReport report;
        for (const QString& piece : pieces)
            report.feed(piece);
        // The status is compared as an int because the data column holds it as one.
        QCOMPARE(int(report.status()), status);
        QStringList names;
        for (const auto& check : report.checks())
            names.append(check.name);
        QCOMPARE(names, checks);
        QCOMPARE(report.failedChecks(), failed);
    }
};

ORVO_TEST_MAIN(TestSelfTestReport)
#include "tst_selftestreport.moc"
