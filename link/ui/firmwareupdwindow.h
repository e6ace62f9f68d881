#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace Ui {
class FirmwareUpdWindow;
}

// The firmware update's progress: a status line, a progress bar and OK. It has
// no close button; OK becomes available when the update has ended (or waits
// for the boot loader). Below them, after an update that did not finish, a
// note says that the update stays pending, with a button to cancel it.
class FirmwareUpdWindow : public QWidget {
    Q_OBJECT
public:
    explicit FirmwareUpdWindow(QWidget* parent = nullptr);
    ~FirmwareUpdWindow() override;

public slots:
    void SetText(QString text);
    // Shows the window. 0 to 100 move the bar (other values leave it);
    // OK is enabled for a negative value and for 100.
    void SetPercentage(int percent);
    void showPendingUpdate(const QString& fileName);
    void hidePendingUpdate();

signals:
    void cancelUpdateRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showPendingNote();

    std::unique_ptr<Ui::FirmwareUpdWindow> m_form;
    QString m_pendingFile;
};
