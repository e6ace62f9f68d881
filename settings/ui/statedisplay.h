#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

// Fills the state and device pages from the settings store after every state
// read. Owns nothing but a cache of the labels it writes and the icons.
class StateDisplay : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> connected;         // a device is connected
        std::function<void()> requestTimeSync;   // ask the device link to set the clock
        std::function<QString()> modelText;      // what the identity shows as the model
        std::function<void()> afterTemperatures; // the 1-Wire table refreshes
        std::function<void()> afterMeasurements; // the Modbus widgets refresh
    };

    StateDisplay(QWidget* root, Hooks hooks, QObject* parent = nullptr);

    // Difference above which the device clock is set from the PC, seconds.
    static constexpr int64_t kClockToleranceS = 15000;

public slots:
    void update();

private:
    QLabel* label(const char* name);
    void setText(const char* name, const QString& text);
    void setIcon(const char* name, int level);
    void setPixmapScaled(QLabel* target, const QPixmap& pixmap);
    void showIdentity();
    void showClock();
    void showCountersAndRadio();
    void showRegistration();
    void showCellData();
    void showTemperatures();
    void showInputsAndPower();
    void showResistance();
    void showMeasurements();
    void showWaterMeter();

    QWidget* m_root;
    Hooks m_hooks;
    QHash<QByteArray, QLabel*> m_labels;
};
