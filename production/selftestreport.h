#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The device's self-test report, read from its debug text. The device prints
// one line per check between a start line and a result line:
//   SELFTEST START <model>
//   SELFTEST <check> <detail...> OK|FAIL
//   SELFTEST RESULT PASS | SELFTEST RESULT FAIL <check>[,<check>...]
// Other debug text may be interleaved and text may arrive in pieces.
class SelfTestReport {
public:
    enum class Status { NotRun, Running, Passed, Failed };

    struct Check {
        QString name;
        QString detail;
        bool passed;
    };

    // What one piece of text changed.
    struct Progress {
        bool started = false;  // a start line began a new report
        int newChecks = 0;     // check lines added
        bool finished = false; // the result line ended the report
    };

    Progress feed(const QString& text);
    // Forgets the report and any half line (a new connection, a new device).
    void reset();

    Status status() const { return m_status; }
    QString model() const { return m_model; }
    const QList<Check>& checks() const { return m_checks; }
    // The checks the result line named as failed, and any check line that
    // failed.
    QStringList failedChecks() const;

private:
    void takeLine(const QString& line, Progress& progress);

    QString m_pending;
    Status m_status = Status::NotRun;
    QString m_model;
    QList<Check> m_checks;
    QStringList m_failedByResult;
};
