// Settings snapshots from the window: a snapshot of a simulated TM-40's
// settings is listed per device and restored into the form through the
// settings file load, with its checks.
#include "messagepresenter.h"
#include "settingsfile.h"
#include "settingssnapshots.h"
#include "settingstable.h"
#include "simulatedconnection.h"
#include "snapshotsdialog.h"
#include "testenvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace SettingsTable;

namespace {

// The model code the simulator is started with and the form is connected as; the data rows compare
// each snapshot's model against it.
constexpr uint8_t kTm40 = 32;
// A second device's IMEI, 15 digits like the simulator's, so that the dialog has to list two
// devices.
const QString kOtherImei = QStringLiteral("861234567890123");

QString flowText(const char* text) {
    return QCoreApplication::translate("SettingsFileFlow", text);
}

QString itemTexts(const QTreeWidgetItem* item) {
    return item->text(0) + QLatin1String(" | ") + item->text(1);
}

// What the dialog showed and what became of it.
struct DialogRun {
    QStringList devices;   // top-level rows
    QStringList snapshots; // rows under the first device
    bool restoreEnabledAtStart = true;
    bool restoreEnabledOnDevice = true;
    bool restoreEnabledOnSnapshot = false;
    int result = -1;
};

} // namespace

class TestSnapshotsFlow : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Messages are recorded instead of shown, and every question is answered Cancel; that
        // answer is what declines loading another model's snapshot.
        MessagePresenter::recordOnly(true, QMessageBox::Cancel);
        MessagePresenter::clearRecorded();
        QDir(SettingsSnapshots::defaultFolder()).removeRecursively();
    }

    void restoreFromTheDialog_data() {
        QTest::addColumn<int>("model"); // the snapshot's
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<int>("reported"); // the last message's kind
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("the device's own")
            << int(kTm40) << false << true << int(MessagePresenter::Kind::Information)
            << QByteArray("The snapshot's settings are in the form now; \"Apply settings\" "
                          "writes them to the device.");
        // With model 34, the snapshot carries the device's own IMEI but belongs to another model,
        // so loading it first raises a question, and the Cancel answer declines it.
        QTest::newRow("another model's, declined")
            << 34 << false << false << int(MessagePresenter::Kind::Question)
            << QByteArray("The settings from the file belong to another device, are you sure "
                          "you want to load them?");
        QTest::newRow("damaged")
            << int(kTm40) << true << false << int(MessagePresenter::Kind::Critical)
            << QByteArray("The settings file is damaged or holds no settings. Nothing was loaded.");
    }
    void restoreFromTheDialog() {
        QFETCH(int, model);
        QFETCH(bool, damaged);
        QFETCH(bool, restored);
        QFETCH(int, reported);
        QFETCH(QByteArray, message);

        SimulatorOptions options;
        options.model = kTm40;
        DeviceSimulator sim(options);
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));
        MainWindow window(nullptr, simulatorTimings(60000));
        Ui::MainWindow& f = *window.form();
        connectToSimulator(window, sim, kTm40);
        QSignalSpy loaded(window.exchanger(), &DeviceExchanger::SettingsLoaded);
        f.DownloadSettingsBtn->click();
        QVERIFY(loaded.wait(10000));
        const QString apn = f.ApnTextBox->text();
        QVERIFY(!apn.isEmpty());

        // The device's snapshot, and an older one of another device.
        // the IMEI as the store holds it, NUL-terminated in its 18 bytes
        const QString stored = QString::fromLatin1(valueBytes(0x428));
        const QString imei = QString::fromLatin1(sim.device().value(0x428)).remove(QChar(0));
        QCOMPARE(imei.size(), 15);
        const QByteArray block = packSettings(kTm40);
        SettingsSnapshots snapshots;
        QString path;
        QString error;
        // The row's model goes into the snapshot. The out path is used later to damage the file
        // and to read it back.
        QVERIFY2(snapshots.save(uint8_t(model), stored, block,
                                QDateTime(QDate(2024, 1, 31), QTime(15, 45, 2)), &path, &error),
                 qPrintable(error));
        QVERIFY(snapshots.save(33, kOtherImei, QByteArray("\x4a\x00\x01\x00", 4),
                               QDateTime(QDate(2023, 12, 1), QTime(8, 0, 0))));
        // Cutting the saved file to 7 bytes makes the settings file load report it as damaged.
        if (damaged)
            QVERIFY(QFile::resize(path, 7));

        // an edit after the snapshot
        f.ApnTextBox->setText(QStringLiteral("changed.apn"));
        // Finishing the edit puts the new APN into the settings store. The store then packs a
        // block different from the snapshot, so a restore is visible in the result.
        emit f.ApnTextBox->editingFinished();
        const QByteArray changed = packSettings(kTm40);
        QVERIFY(changed != block);

        MessagePresenter::clearRecorded(); // what connecting and reading reported
        DialogRun run;
        // The queued callback plays the user once the dialog is shown, and its return value
        // becomes the dialog's result. If a widget is missing, it returns Rejected so the test
        // fails its comparisons instead of dereferencing null.
        MessagePresenter::queueDialog([&](QDialog* dialog) {
            auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("snapshotTree"));
            auto* restore = dialog->findChild<QPushButton*>(QStringLiteral("restoreButton"));
            if (!qobject_cast<SnapshotsDialog*>(dialog) || !tree || !restore)
                return int(QDialog::Rejected);
            run.restoreEnabledAtStart = restore->isEnabled();
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                run.devices.append(tree->topLevelItem(i)->text(0));
            QTreeWidgetItem* device = tree->topLevelItem(0);
            if (!device || device->childCount() == 0)
                return int(QDialog::Rejected);
            for (int i = 0; i < device->childCount(); ++i)
                run.snapshots.append(itemTexts(device->child(i)));
            // The device row is selected before the snapshot row, which checks that restore is
            // enabled only while a snapshot is selected.
            tree->setCurrentItem(device);
            run.restoreEnabledOnDevice = restore->isEnabled();
            tree->setCurrentItem(device->child(0));
            run.restoreEnabledOnSnapshot = restore->isEnabled();
            restore->click();
            // The result is read after the click. The data rows expect Accepted only when the load
            // went through; a declined question or a damaged file leaves the dialog Rejected.
            run.result = dialog->result();
            return run.result;
        });
        f.snapshotsButton->click();

        QCOMPARE(MessagePresenter::recorded().first().kind, MessagePresenter::Kind::Dialog);
        QCOMPARE(MessagePresenter::recorded().first().title,
                 QCoreApplication::translate("SnapshotsDialog", "Settings snapshots"));
        const QString imeiText = QCoreApplication::translate("SnapshotsDialog", "IMEI %1");
        QCOMPARE(run.devices, QStringList({imeiText.arg(imei), imeiText.arg(kOtherImei)}));
        const QString orvo = QCoreApplication::translate("ModelCatalogue", "Orvo ");
        // Model 34 is shown under the TM-50 name, so that row expects "31.01.2024 15:45:02 | Orvo
        // TM-50".
        QCOMPARE(run.snapshots, QStringList({QStringLiteral("31.01.2024 15:45:02 | ") + orvo +
                                             (model == kTm40 ? "TM-40" : "TM-50")}));
        QVERIFY(!run.restoreEnabledAtStart);
        QVERIFY(!run.restoreEnabledOnDevice);
        QVERIFY(run.restoreEnabledOnSnapshot);

        QCOMPARE(run.result, restored ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(int(MessagePresenter::recorded().last().kind), reported);
        QCOMPARE(MessagePresenter::recorded().last().text, flowText(message.constData()));
        // After a restore, the form packs the same bytes the snapshot file holds and the APN is
        // back to its read value. Otherwise the edit made before opening the dialog stays.
        if (restored) {
            SettingsFile::Contents contents;
            QCOMPARE(SettingsFile::read(path, &contents), SettingsFile::ReadResult::Ok);
            QCOMPARE(packSettings(kTm40).toHex(), contents.block.toHex());
            QCOMPARE(f.ApnTextBox->text(), apn);
        } else {
            QCOMPARE(packSettings(kTm40).toHex(), changed.toHex());
            QCOMPARE(f.ApnTextBox->text(), QStringLiteral("changed.apn"));
        }
    }

    // The button sits with the settings file buttons and says what it does.
    void buttonBesideTheFileButtons() {
        MainWindow window;
        Ui::MainWindow& f = *window.form();
        // The snapshots button is checked to sit in the same container as the load-from-file
        // button.
        QCOMPARE(f.snapshotsButton->parentWidget(), f.loadFromFileButton->parentWidget());
        QVERIFY(!f.snapshotsButton->text().trimmed().isEmpty());
        // an empty folder: the dialog opens, says so and restores nothing
        QString folderText;
        MessagePresenter::queueDialog([&](QDialog* dialog) {
            if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("folderLabel")))
                folderText = label->text();
            return int(QDialog::Rejected);
        });
        f.snapshotsButton->click();
        // init emptied the snapshot folder, so the dialog is the only thing recorded and no
        // message follows it.
        QCOMPARE(MessagePresenter::recorded().size(), 1);
        QCOMPARE(
            folderText,
            QCoreApplication::translate("SnapshotsDialog", "No snapshots yet. They are kept in %1")
                .arg(QDir::toNativeSeparators(SettingsSnapshots::defaultFolder())));
    }
};

ORVO_WIDGET_TEST_MAIN(TestSnapshotsFlow)
#include "tst_snapshotsflow.moc"
