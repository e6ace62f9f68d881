#include "selftestreport.h"

namespace {
const QString kTag = QStringLiteral("SELFTEST");
// A line that never ends is not a report line; drop it rather than grow.
constexpr int kLongestLine = 512;
} // namespace

SelfTestReport::Progress SelfTestReport::feed(const QString& text) {
    Progress progress;
    m_pending += text;
    qsizetype end;
    while ((end = m_pending.indexOf(QLatin1Char('\n'))) >= 0) {
        takeLine(m_pending.left(end).trimmed(), progress);
        m_pending.remove(0, end + 1);
    }
    if (m_pending.size() > kLongestLine)
        m_pending.clear();
    return progress;
}

void SelfTestReport::reset() {
    m_pending.clear();
    m_status = Status::NotRun;
    m_model.clear();
    m_checks.clear();
    m_failedByResult.clear();
}

QStringList SelfTestReport::failedChecks() const {
    QStringList failed = m_failedByResult;
    for (const Check& check : m_checks)
        if (!check.passed && !failed.contains(check.name))
            failed.append(check.name);
    return failed;
}

void SelfTestReport::takeLine(const QString& line, Progress& progress) {
    // The device's text may start mid-line (a carriage return, a stray byte).
    const qsizetype at = line.indexOf(kTag);
    if (at < 0)
        return;
    const QStringList words = line.mid(at).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2 || words.first() != kTag)
        return;
    const QString& what = words.at(1);
    if (what == QLatin1String("START")) {
        const QString pendingText = m_pending;
        reset();
        m_pending = pendingText;
        m_status = Status::Running;
        m_model = words.mid(2).join(QLatin1Char(' '));
        progress.started = true;
        return;
    }
    if (m_status != Status::Running)
        return; // lines of a report whose start was missed
    if (what == QLatin1String("RESULT")) {
        const bool passed = words.size() >= 3 && words.at(2) == QLatin1String("PASS");
        if (!passed && words.size() >= 4)
            m_failedByResult = words.at(3).split(QLatin1Char(','), Qt::SkipEmptyParts);
        // A passing result with a failed check line is still a failure.
        m_status = passed && failedChecks().isEmpty() ? Status::Passed : Status::Failed;
        progress.finished = true;
        return;
    }
    if (words.size() < 3)
        return;
    const QString& verdict = words.last();
    if (verdict != QLatin1String("OK") && verdict != QLatin1String("FAIL"))
        return;
    m_checks.append({what, words.mid(2, words.size() - 3).join(QLatin1Char(' ')),
                     verdict == QLatin1String("OK")});
    ++progress.newChecks;
}
