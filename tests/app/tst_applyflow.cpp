// "Apply settings" with its safeguards, against the simulated device: what it
// would change, in the form's words; the snapshot kept before the write; the
// settings read back and compared after it.
#include "applyflow.h"
#include "comparedialog.h"
#include "deviceexchanger.h"
#include "devicesimulator.h"
#include "mainwindow.h"
#include "messagepresenter.h"
#include "settingsfile.h"
#include "settingsfileflow.h"
#include "settingssnapshots.h"
#include "settingstable.h"
#include "simulatedconnection.h"
#include "testenvironment.h"
#include "ui_mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr uint8_t kTm40 = 32;
// What the simulated TM-40 with seed 1 holds, written down from its
// documented start values.
const QString kImei = QStringLiteral("865321040107919");
const QString kApn = QStringLiteral("nb.iot.example");

// An edit as a user makes it: a text typed and left, a value chosen, a box
// unticked.
void edit(QWidget* window, const QString& control, const QVariant& value) {
    QWidget* w = window->findChild<QWidget*>(control);
    QVERIFY2(w, qPrintable(control));
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(value.toString());
        emit line->editingFinished();
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        spin->setValue(value.toInt());
        emit spin->editingFinished();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setCurrentIndex(combo->findData(value));
    } else if (auto* box = qobject_cast<QCheckBox*>(w)) {
        box->setChecked(value.toBool());
    }
}

// What the form itself changes when it shows the simulated TM-40's settings:
// pulse filters of 0 are shown (and written) as 2, schedules of type 0 as
// daily. Apply writes them too, so they are listed with the user's edits.
const QStringList& formsOwn() {
    static const QStringList rows = [] {
        QStringList r;
        for (int i = 1; i <= 6; ++i)
            r.append(QString::fromUtf8("Входы › Вход %1: фильтр импульсов|00 00 00 00|"
                                       "02 00 02 00")
                         .arg(i));
        const QString schedule = QStringLiteral("|00 00 00 00 00 00 00 00 00 00 00 00 00|"
                                                "02 00 00 00 00 00 00 00 00 00 00 00 00");
        r.append(QString::fromUtf8("Расписание передачи › Расписание") + schedule);
        r.append(QString::fromUtf8("Расписание сбора › Расписание") + schedule);
        return r;
    }();
    return rows;
}

QString statusText(const MainWindow& window) {
    return window.findChild<QLabel*>(QStringLiteral("settingsStatusLabel"))->text();
}

QList<MessagePresenter::Shown> recordedOf(MessagePresenter::Kind kind) {
    QList<MessagePresenter::Shown> found;
    for (const auto& shown : MessagePresenter::recorded())
        if (shown.kind == kind)
            found.append(shown);
    return found;
}

QString valueText(const QByteArray& row) {
    const qsizetype end = row.indexOf('\0');
    return QString::fromUtf8(end < 0 ? row : row.left(end));
}

} // namespace

class TestApplyFlow : public QObject {
    Q_OBJECT

    std::unique_ptr<DeviceSimulator> sim;
    std::unique_ptr<MainWindow> window;

    // Connects to a simulated TM-40, waits for its state (the IMEI) and
    // reads its settings.
    void connectAndRead(const SimulatorOptions& options = SimulatorOptions{}) {
        sim = std::make_unique<DeviceSimulator>(options);
        QVERIFY(sim->start());
        window = std::make_unique<MainWindow>(nullptr, simulatorTimings());
        connectToSimulator(*window, *sim, kTm40);
        QTRY_COMPARE(window->form()->ImeiLabel->text(), kImei);
        QSignalSpy loaded(window->exchanger(), &DeviceExchanger::SettingsLoaded);
        window->form()->DownloadSettingsBtn->click();
        QVERIFY(loaded.wait(10000));
        QCOMPARE(statusText(*window), QString::fromUtf8("Настройки: считаны из устройства"));
    }

    void applyAndWait() {
        QSignalSpy written(window->exchanger(), &DeviceExchanger::SettingsWritten);
        MessagePresenter::queueAnswer(QMessageBox::Yes);
        window->form()->ApplySettingsBtn->click();
        QVERIFY(written.wait(10000));
    }

private slots:
    void init() {
        MessagePresenter::recordOnly(true, QMessageBox::Ok);
        MessagePresenter::clearRecorded();
        QDir(SettingsSnapshots::defaultFolder()).removeRecursively();
    }
    void cleanup() {
        window.reset();
        sim.reset();
    }

    // Edits shown before Apply as the user sees them: group, label, the
    // device's value and the form's; Apply's question counts them.
    void changesInTheFormsWords_data() {
        QTest::addColumn<QStringList>("controls");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("expected"); // field | on the device | in the form
        QTest::newRow("APN") << QStringList{"ApnTextBox"} << QVariantList{"iot.test"}
                             << QStringList{"Сеть › APN|nb.iot.example|iot.test"};
        QTest::newRow("broker port") << QStringList{"KM1MQTTBrockerPort"} << QVariantList{8883}
                                     << QStringList{"MQTT › Порт брокера|1883|8883"};
        QTest::newRow("IP protocol") << QStringList{"IpProtocolBox"} << QVariantList{2}
                                     << QStringList{"Сеть › IP-протокол|IPv4|IPv6"};
        QTest::newRow("one band of a bit mask")
            << QStringList{"bandCheckBox4"} << QVariantList{false}
            << QStringList{"Диапазоны NB-IoT › Диапазон 20|вкл.|выкл."};
        QTest::newRow("a password, hidden")
            << QStringList{"mqttPassword"} << QVariantList{"Sekr3t"}
            << QStringList{"Аутентификация › Пароль|(пусто)|••••••"};
        QTest::newRow("two fields")
            << QStringList{"ApnTextBox", "KM1MQTTBrockerPort"} << QVariantList{"iot.test", 8883}
            << QStringList{"MQTT › Порт брокера|1883|8883", "Сеть › APN|nb.iot.example|iot.test"};
        QTest::newRow("edited back") << QStringList{"ApnTextBox", "ApnTextBox"}
                                     << QVariantList{"iot.test", "nb.iot.example"} << QStringList();
    }
    void changesInTheFormsWords() {
        QFETCH(QStringList, controls);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, expected);
        connectAndRead();
        for (int i = 0; i < controls.size(); ++i)
            edit(window.get(), controls.at(i), values.at(i));

        QStringList shown;
        for (const FieldChange& c : window->applyFlow().pendingChanges())
            if (!formsOwn().contains(c.field + QLatin1Char('|') + c.before + QLatin1Char('|') +
                                     c.after))
                shown.append(c.field + QLatin1Char('|') + c.before + QLatin1Char('|') + c.after);
        QCOMPARE(shown, expected);
        const int count = int(expected.size() + formsOwn().size());

        // The same list in the dialog of "Compare with device".
        QStringList rows;
        MessagePresenter::queueDialog([&rows](QDialog* dialog) {
            auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("changesTable"));
            for (int r = 0; r < table->rowCount(); ++r)
                rows.append(table->item(r, 0)->text() + QLatin1Char('|') +
                            table->item(r, 1)->text() + QLatin1Char('|') +
                            table->item(r, 2)->text());
            return int(QDialog::Rejected);
        });
        window->form()->compareSettingsButton->click();
        QCOMPARE(rows.size(), count);
        for (const QString& row : expected)
            QVERIFY2(rows.contains(row), qPrintable(row));

        // Apply asks with the count and the list behind "Show Details...".
        MessagePresenter::queueAnswer(QMessageBox::No);
        window->form()->ApplySettingsBtn->click();
        const auto questions = recordedOf(MessagePresenter::Kind::Question);
        QCOMPARE(questions.size(), 1);
        QVERIFY2(
            questions.at(0).text.startsWith(QString::fromUtf8("Применение изменит %1 ").arg(count)),
            qPrintable(questions.at(0).text));
        const QStringList details = questions.at(0).details.split(QLatin1Char('\n'));
        QCOMPARE(details.size(), count);
        for (const QString& row : expected) {
            const QStringList parts = row.split(QLatin1Char('|'));
            const QString line = parts.at(0) + QStringLiteral(": ") + parts.at(1) +
                                 QStringLiteral(" → ") + parts.at(2);
            QVERIFY2(details.contains(line), qPrintable(line));
        }
        // Answered No: the device keeps its APN.
        QTest::qWait(300);
        QCOMPARE(valueText(sim->device().value(0x04A)), kApn);
    }

    // Without a read in this connection Apply says there is nothing to
    // compare with and keeps no snapshot; No sends nothing.
    void applyWithoutReadSaysSo() {
        sim = std::make_unique<DeviceSimulator>(SimulatorOptions{});
        QVERIFY(sim->start());
        window = std::make_unique<MainWindow>(nullptr, simulatorTimings());
        connectToSimulator(*window, *sim, kTm40);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("s.olsf"));
        SettingsTable::storeValue(0x04A, 40,
                                  reinterpret_cast<const uint8_t*>(
                                      QByteArray("from.file").leftJustified(40, '\0').constData()));
        QVERIFY(SettingsFile::save(file, kTm40));
        QVERIFY(window->settingsFiles().loadFile(file));
        MessagePresenter::clearRecorded();
        MessagePresenter::queueAnswer(QMessageBox::No);
        window->form()->ApplySettingsBtn->click();
        const auto questions = recordedOf(MessagePresenter::Kind::Question);
        QCOMPARE(questions.size(), 1);
        QVERIFY2(questions.at(0).text.startsWith(
                     QString::fromUtf8("Настройки устройства в этом подключении не считывались")),
                 qPrintable(questions.at(0).text));
        QTest::qWait(300);
        QCOMPARE(valueText(sim->device().value(0x04A)), kApn);
        QVERIFY(SettingsSnapshots().list().isEmpty());
    }

    // Apply keeps the device's settings as they were read, then writes; the
    // snapshot restores what the device held.
    void applyKeepsSnapshotFirst() {
        connectAndRead();
        const QByteArray device = SettingsTable::packSettings(kTm40);
        edit(window.get(), QStringLiteral("ApnTextBox"), QStringLiteral("iot.test"));
        applyAndWait();
        QTRY_COMPARE(valueText(sim->device().value(0x04A)), QStringLiteral("iot.test"));

        const QList<SnapshotEntry> kept = SettingsSnapshots().listFor(kImei);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(int(kept.at(0).model), int(kTm40));
        SettingsFile::Contents contents;
        QCOMPARE(SettingsFile::read(kept.at(0).path, &contents), SettingsFile::ReadResult::Ok);
        QCOMPARE(contents.block.toHex(), device.toHex());
    }

    // A snapshot that cannot be written stops Apply with the reason; the
    // device is not written.
    void failedSnapshotStopsApply() {
        connectAndRead();
        // A file where the snapshots' folder should be.
        const QString folder = SettingsSnapshots::defaultFolder();
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        edit(window.get(), QStringLiteral("ApnTextBox"), QStringLiteral("iot.test"));
        MessagePresenter::queueAnswer(QMessageBox::Yes);
        window->form()->ApplySettingsBtn->click();
        QFile::remove(folder);
        const auto criticals = recordedOf(MessagePresenter::Kind::Critical);
        QCOMPARE(criticals.size(), 1);
        QVERIFY2(criticals.at(0).text.startsWith(QString::fromUtf8(
                     "Настройки не применены: не удалось сначала сохранить снимок")),
                 qPrintable(criticals.at(0).text));
        QTest::qWait(300);
        QCOMPARE(valueText(sim->device().value(0x04A)), kApn);
        QCOMPARE(statusText(*window), QString::fromUtf8("Настройки: считаны из устройства"));
    }

    // After the device takes the write, the settings are read back: the
    // status says "not verified" until they match; a device that keeps a
    // field differently is reported by the field's name with both values.
    void readBackVerify_data() {
        QTest::addColumn<QList<uint16_t>>("keptDifferently");
        QTest::addColumn<QList<uint16_t>>("answeredShort");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("report");
        QTest::newRow("kept as written")
            << QList<uint16_t>() << QList<uint16_t>()
            << QString::fromUtf8("Настройки: записаны и проверены") << QString();
        QTest::newRow("broker port kept differently")
            << QList<uint16_t>{0x043} << QList<uint16_t>()
            << QString::fromUtf8("Настройки: записаны, не проверены: отличается 1 поле")
            << QString::fromUtf8("Устройство хранит 1 поле не так, как оно было записано:\n\n"
                                 "MQTT › Порт брокера: записано 8883, в устройстве 9883");
        // The store still holds what was written: only the missing answer tells.
        QTest::newRow("broker port not read back")
            << QList<uint16_t>() << QList<uint16_t>{0x043}
            << QString::fromUtf8("Настройки: записаны, не проверены: отличается 1 поле")
            << QString::fromUtf8("Устройство хранит 1 поле не так, как оно было записано:\n\n"
                                 "MQTT › Порт брокера: записано 8883, в устройстве (не считано)");
    }
    void readBackVerify() {
        QFETCH(QList<uint16_t>, keptDifferently);
        QFETCH(QList<uint16_t>, answeredShort);
        QFETCH(QString, status);
        QFETCH(QString, report);
        SimulatorOptions o;
        o.storedDifferently = keptDifferently;
        o.answeredShort = answeredShort;
        connectAndRead(o);
        edit(window.get(), QStringLiteral("KM1MQTTBrockerPort"), 8883);

        QString statusWhenWritten;
        connect(window->exchanger(), &DeviceExchanger::SettingsWritten, this,
                [&] { statusWhenWritten = statusText(*window); });
        applyAndWait();
        QCOMPARE(statusWhenWritten, QString::fromUtf8("Настройки: записаны, не проверены"));
        QTRY_COMPARE_WITH_TIMEOUT(statusText(*window), status, 10000);
        const auto criticals = recordedOf(MessagePresenter::Kind::Critical);
        if (report.isEmpty()) {
            QCOMPARE(criticals.size(), 0);
        } else {
            QCOMPARE(criticals.size(), 1);
            QCOMPARE(criticals.at(0).title, QString::fromUtf8("Проверка не пройдена"));
            QCOMPARE(criticals.at(0).text, report);
        }
    }

    // A settings file compared with the device before it is loaded.
    void fileComparedWithDevice() {
        connectAndRead();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("other.olsf"));
        const QByteArray device = SettingsTable::packSettings(kTm40);
        edit(window.get(), QStringLiteral("ApnTextBox"), QStringLiteral("from.file"));
        QVERIFY(SettingsFile::save(file, kTm40));
        QVERIFY(SettingsTable::loadSettingsToArray(device) > 0); // the form as read again
        window->ChangeFrontendSettings();

        QStringList rows;
        MessagePresenter::queueFileName(file);
        MessagePresenter::queueDialog([&rows](QDialog* dialog) {
            auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("changesTable"));
            rows.append(table->horizontalHeaderItem(2)->text());
            for (int r = 0; r < table->rowCount(); ++r)
                rows.append(table->item(r, 0)->text() + QLatin1Char('|') +
                            table->item(r, 1)->text() + QLatin1Char('|') +
                            table->item(r, 2)->text());
            return int(QDialog::Rejected);
        });
        window->form()->compareFileButton->click();
        QCOMPARE(rows.value(0), QString::fromUtf8("В файле"));
        QCOMPARE(rows.size(), 2 + formsOwn().size());
        QVERIFY(rows.contains(QString::fromUtf8("Сеть › APN|nb.iot.example|from.file")));
        // Comparing loads nothing.
        QCOMPARE(valueText(SettingsTable::valueBytes(0x04A)), kApn);
    }
};

ORVO_WIDGET_TEST_MAIN(TestApplyFlow)
#include "tst_applyflow.moc"
