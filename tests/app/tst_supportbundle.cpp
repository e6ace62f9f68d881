// "Save support bundle..." from the window after a session with the simulated
// device: the zip is read back with libzip, its documents parsed, its traffic
// compared with what the device saw, and every byte searched for passwords.
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "frametimings.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "settingstable.h"
#include "simulatedconnection.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

namespace {

constexpr uint8_t kTm60r2 = 63;
constexpr uint8_t kWtr = 36;
constexpr uint16_t kWtrPassword = 0xBEEF;
// No state poll during the test: the traffic stays what the test did.
constexpr int kNoPollMs = 10 * 60 * 1000;

const QStringList kEntries{"device.json", "program.json", "settings.json", "state.json",
                           "traffic.txt"};

// A text row as the device holds it, zero-filled to its size.
QByteArray padded(const QByteArray& text, int size) {
    return text + QByteArray(size - text.size(), '\0');
}

// Every file of the archive by name, read with libzip alone.
QMap<QString, QByteArray> unzip(const QString& path) {
    QMap<QString, QByteArray> files;
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive)
        return files;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !file)
            continue;
        QByteArray data(qsizetype(stat.size), '\0');
        if (zip_fread(file, data.data(), stat.size) == zip_int64_t(stat.size))
            files.insert(QString::fromUtf8(stat.name), data);
        zip_fclose(file);
    }
    zip_discard(archive);
    return files;
}

// The ways a secret could show: as text and as hex, either case, with and
// without blanks between the bytes.
QList<QByteArray> formsOf(const QByteArray& secret) {
    return {secret, secret.toHex(), secret.toHex().toUpper(), secret.toHex(' '),
            secret.toHex(' ').toUpper()};
}

QJsonObject jsonOf(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    return doc.object();
}

struct TrafficLine {
    QString direction;
    QByteArray bytes;
    bool masked;
};

// "2026-04-14 13:59:39.123 -> AA 06 ...  masked"
QList<TrafficLine> trafficLines(const QByteArray& text) {
    static const QRegularExpression line(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} (->|<-) "
                       "([0-9A-F]{2}(?: [0-9A-F]{2})*)(  masked)?$"));
    QList<TrafficLine> lines;
    for (const QByteArray& l : text.split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromLatin1(l));
        if (m.hasMatch())
            lines.append(
                {m.captured(1), QByteArray::fromHex(m.captured(2).toLatin1()), m.hasCaptured(3)});
    }
    return lines;
}

// A recorded frame stands for a frame on the line when it has the same bytes,
// or the same length with some of them masked.
bool stands(const TrafficLine& line, const QByteArray& frame) {
    if (!line.masked)
        return line.bytes == frame;
    if (line.bytes.size() != frame.size())
        return false;
    for (qsizetype i = 0; i < frame.size(); ++i)
        if (line.bytes.at(i) != frame.at(i) && line.bytes.at(i) != '*')
            return false;
    return true;
}

} // namespace

class TestSupportBundle : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Saves the bundle through the window's button; the files it holds.
    QMap<QString, QByteArray> saveBundle(MainWindow& window, const QString& name) {
        const QString path = dir.filePath(name);
        MessagePresenter::clearRecorded();
        MessagePresenter::queueFileName(path);
        auto* button = window.findChild<QPushButton*>(QStringLiteral("supportBundleButton"));
        if (!button)
            return {};
        button->click();
        return unzip(path);
    }

private slots:
    void init() {
        MessagePresenter::recordOnly(true, QMessageBox::Ok);
        MessagePresenter::clearRecorded();
    }

    void sessionBundleHoldsNoPassword() {
        DeviceSimulator sim(SimulatorOptions{kTm60r2});
        QVERIFY(sim.start());
        sim.device().setValue(0x07F, padded("Sekr3t-mqtt", 51));
        sim.device().setValue(0x04C, padded("Apn-Pa55", 30));
        sim.device().setValue(0x0F1, padded("Topic-Pa55w0rd", 51));
        sim.device().setValue(0x07E, padded("orvo-user-7", 51)); // not a secret
        MainWindow window(nullptr, simulatorTimings(kNoPollMs));
        connectToSimulator(window, sim, kTm60r2);
        Ui::MainWindow& f = *window.form();

        // Read: the secrets come over the link into the store.
        QSignalSpy loaded(window.exchanger(), &DeviceExchanger::SettingsLoaded);
        f.DownloadSettingsBtn->click();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(f.mqttPassword->text(), QStringLiteral("Sekr3t-mqtt"));
        // Write: a new password goes to the device with the others.
        f.mqttPassword->setText(QStringLiteral("N3w-Sekr3t"));
        emit f.mqttPassword->editingFinished();
        QSignalSpy info(window.exchanger(), &DeviceExchanger::InfoMessage);
        MessagePresenter::queueAnswer(QMessageBox::Yes); // what Apply will change: go ahead
        f.ApplySettingsBtn->click();
        QVERIFY(info.wait(10000));
        QCOMPARE(sim.device().value(0x07F), padded("N3w-Sekr3t", 51));
        QTRY_VERIFY(window.exchanger()->queue().isEmpty());

        const QMap<QString, QByteArray> files = saveBundle(window, QStringLiteral("session.zip"));
        QCOMPARE(files.keys(), kEntries);
        const auto& shown = MessagePresenter::recorded();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).kind, MessagePresenter::Kind::FileDialog);
        QVERIFY2(QRegularExpression(QStringLiteral("/orvo-support-TM-60r2-\\d{8}-\\d{6}\\.zip$"))
                     .match(shown.at(0).text)
                     .hasMatch(),
                 qPrintable(shown.at(0).text));
        QCOMPARE(shown.at(1).kind, MessagePresenter::Kind::Information);
        QVERIFY(shown.at(1).text.contains(dir.filePath(QStringLiteral("session.zip"))));

        // Not one of the passwords, in any form, in any file.
        for (const QByteArray& secret : {QByteArray("Sekr3t-mqtt"), QByteArray("N3w-Sekr3t"),
                                         QByteArray("Apn-Pa55"), QByteArray("Topic-Pa55w0rd")})
            for (const QByteArray& form : formsOf(secret))
                for (auto it = files.cbegin(); it != files.cend(); ++it)
                    QVERIFY2(!it.value().contains(form), qPrintable(it.key() + ": " + form));
        // The search finds what is there: the user name, in the settings and
        // in the traffic.
        QVERIFY(files.value("settings.json").contains("orvo-user-7"));
        QVERIFY(
            files.value("traffic.txt").contains(QByteArray("orvo-user-7").toHex(' ').toUpper()));

        // The documents.
        for (const QString& name : kEntries)
            if (name.endsWith(QLatin1String(".json")))
                QVERIFY2(!jsonOf(files.value(name)).isEmpty(), qPrintable(name));
        const QJsonObject program = jsonOf(files.value("program.json"));
        QCOMPARE(program.value("version").toString(), QLatin1String(kProgramVersion));
        QCOMPARE(program.value("qtRuntime").toString(), QString::fromLatin1(qVersion()));
        QCOMPARE(program.value("qtBuild").toString(), QStringLiteral(QT_VERSION_STR));
        QVERIFY(!program.value("os").toString().isEmpty());
        const QJsonObject device = jsonOf(files.value("device.json"));
        QCOMPARE(device.value("model").toInt(), int(kTm60r2));
        const QByteArray firmware = sim.device().value(0x3F1);
        QVERIFY(!firmware.isEmpty());
        QCOMPARE(device.value("firmwareVersion").toString(),
                 QString::fromLatin1(firmware.left(firmware.indexOf('\0'))));
        QCOMPARE(device.value("connected").toBool(), true);
        const QJsonObject state = jsonOf(files.value("state.json")).value("values").toObject();
        const QByteArray imei = sim.device().value(0x428);
        QCOMPARE(state.value("0x428").toObject().value("name").toString(), QStringLiteral("imei"));
        QCOMPARE(state.value("0x428").toObject().value("value").toString(),
                 QString::fromLatin1(imei.left(imei.indexOf('\0'))));
        const QJsonObject settings = jsonOf(files.value("settings.json"));
        QCOMPARE(settings.value("document").toObject().value("version").toInt(), 1);
        const QJsonObject values = settings.value("values").toObject();
        QCOMPARE(values.value("0x07E").toObject().value("value").toString(),
                 QStringLiteral("orvo-user-7"));
        for (const char* secret : {"0x07F", "0x04C", "0x0F1"}) {
            const QJsonObject row = values.value(secret).toObject();
            QVERIFY2(row.value("removed").toBool(), secret);
            QVERIFY2(!row.contains("value") && !row.contains("hex"), secret);
        }
        QCOMPARE(values.value("0x07F").toObject().value("name").toString(),
                 QStringLiteral("mqttPassword"));

        // The traffic: every request the device received, in order, and as
        // many frames back as it answered.
        const QList<TrafficLine> lines = trafficLines(files.value("traffic.txt"));
        QList<TrafficLine> sent, received;
        for (const TrafficLine& l : lines)
            (l.direction == QLatin1String("->") ? sent : received).append(l);
        QCOMPARE(sent.size(), sim.receivedFrames().size());
        for (int i = 0; i < sent.size(); ++i)
            QVERIFY2(stands(sent.at(i), sim.receivedFrames().at(i)),
                     qPrintable(QString::number(i) + ": " + sent.at(i).bytes.toHex(' ')));
        QCOMPARE(received.size(), sim.answersSent());
        int writeAll = 0, passwordAnswers = 0;
        for (const TrafficLine& l : sent)
            if (uint8_t(l.bytes.at(3)) == 0x0A && l.masked)
                ++writeAll;
        // The answer to the read of 0x07F: payload 58 = counter, id, size 51,
        // the value; value and checksum masked.
        for (const TrafficLine& l : received)
            if (l.bytes.startsWith(QByteArray::fromHex("aa3a0007")) &&
                l.bytes.mid(8, 3) == QByteArray::fromHex("7f0033")) {
                QCOMPARE(l.bytes.mid(11), QByteArray(53, '*'));
                QVERIFY(l.masked);
                ++passwordAnswers;
            }
        QCOMPARE(writeAll, 1);
        QCOMPARE(passwordAnswers, 2); // Get settings, then the read-back after Apply
    }

    // The access password travels only in its own frame. Two bytes turn up
    // by chance in checksums, so that frame is looked at rather than the
    // whole dump.
    void accessPasswordIsMasked() {
        SimulatorOptions options{kWtr};
        options.password = kWtrPassword;
        DeviceSimulator sim(options);
        QVERIFY(sim.start());
        MainWindow window(nullptr, simulatorTimings(kNoPollMs));
        connectToSimulator(window, sim, kWtr);
        Ui::MainWindow& f = *window.form();
        QTest::keyClicks(f.pswdLineEdit, QStringLiteral("BEEF"));
        f.sendPswdBtn->click();
        QTRY_VERIFY_WITH_TIMEOUT(f.changeWtrSnBtn->isEnabled(), 10000);

        const QMap<QString, QByteArray> files = saveBundle(window, QStringLiteral("wtr.zip"));
        QCOMPARE(files.keys(), kEntries);
        int passwordFrames = 0;
        for (const TrafficLine& l : trafficLines(files.value("traffic.txt"))) {
            if (l.direction != QLatin1String("->") || uint8_t(l.bytes.at(3)) != 0x0C)
                continue;
            // 0xAA, length 6, code 12, counter (4), password (2), checksum (2)
            QCOMPARE(l.bytes.size(), 12);
            QCOMPARE(l.bytes.mid(8), QByteArray(4, '*'));
            QVERIFY(l.masked);
            ++passwordFrames;
        }
        QCOMPARE(passwordFrames, 1);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            if (it.key() != QLatin1String("traffic.txt"))
                for (const QByteArray& form : {QByteArray("BEEF"), QByteArray("beef"),
                                               QByteArray("EF BE"), QByteArray("48879")})
                    QVERIFY2(!it.value().contains(form), qPrintable(it.key()));
        QCOMPARE(jsonOf(files.value("device.json")).value("model").toInt(), int(kWtr));
    }

    void failureIsReportedAndLeavesNoFile() {
        MainWindow window;
        QTemporaryDir empty;
        const QString path = empty.filePath(QStringLiteral("missing/bundle.zip"));
        MessagePresenter::queueFileName(path);
        window.findChild<QPushButton*>(QStringLiteral("supportBundleButton"))->click();
        const auto& shown = MessagePresenter::recorded();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(1).kind, MessagePresenter::Kind::Critical);
        const QString prefix =
            QCoreApplication::translate("SupportBundleFlow", "The support bundle was not saved: %1")
                .arg(QString());
        QVERIFY2(shown.at(1).text.startsWith(prefix), qPrintable(shown.at(1).text));
        QVERIFY2(shown.at(1).text.size() > prefix.size(), "the reason is given");
        QVERIFY(!QFile::exists(path));
        QVERIFY(QDir(empty.path()).isEmpty());
    }

    void cancelledChoiceWritesNothing() {
        MainWindow window;
        window.findChild<QPushButton*>(QStringLiteral("supportBundleButton"))->click();
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QCOMPARE(MessagePresenter::recorded().first().kind, MessagePresenter::Kind::FileDialog);
    }
};

ORVO_WIDGET_TEST_MAIN(TestSupportBundle)
#include "tst_supportbundle.moc"
