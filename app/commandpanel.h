#pragma once

#include "exchangerequest.h"

#include <QObject>
#include <QString>
#include <functional>

class DeviceExchanger;
class QWidget;
namespace Ui {
class MainWindow;
}

// Makes the device act and changes single protected values: the command
// buttons, the pulse counter writes, the water meter's access password and
// its serial number and verification date.
class CommandPanel : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> connected;    // a device is connected
        std::function<void()> refreshState; // the state display shows the store
    };

    enum class PasswordInput { Valid, Empty, Invalid };

    CommandPanel(QWidget* window, Ui::MainWindow& form, DeviceExchanger& link, Hooks hooks,
                 QObject* parent = nullptr);

    // Hexadecimal text as the 16-bit access password.
    static PasswordInput parsePassword(const QString& text, uint16_t* password);

    void send(rt_cmd_e code);
    void clearBlackBox();
    void addAllOneWireSensors();
    void setInputCount(int index, uint16_t id);
    void setInputCountButtonsEnabled(bool enabled);
    void sendPassword();
    void togglePasswordEcho();
    void changeWtrSerialNumber();
    void changeWtrVerificationDate();

private:
    void writeSingleValue(uint16_t id, bool clearFirst);

    QWidget* m_window;
    Ui::MainWindow& m_form;
    DeviceExchanger& m_link;
    Hooks m_hooks;
};
