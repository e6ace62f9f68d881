#pragma once

#include "formpart.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

// The settings of the device's dry-contact inputs: each input counts pulses
// (with a bounce filter and optional alarms on too many or too few pulses in
// a period) or guards a line (an alarm on a short, an open circuit or both).
// Six rows are always built; the model decides how many are shown.
class InputsSettingsWidget : public QWidget, public FormPart {
    Q_OBJECT
public:
    static constexpr int kInputs = 6;

    // The controls of one input, left to right.
    struct InputRow {
        QLabel* label = nullptr;
        QComboBox* mode = nullptr;       // "Pulse" (1), "Guard" (2)
        QComboBox* guardAlarm = nullptr; // short (1), open (2), short and open (3)
        QSpinBox* minPulse = nullptr;    // ms
        QSpinBox* minPause = nullptr;    // ms
        QCheckBox* moreOn = nullptr;
        QSpinBox* moreCount = nullptr;
        QComboBox* morePeriod = nullptr;
        QCheckBox* lessOn = nullptr;
        QSpinBox* lessCount = nullptr;
        QComboBox* lessPeriod = nullptr;
    };

    explicit InputsSettingsWidget(QWidget* parent = nullptr);

    void loadFromStore() override;
    void storeToStore() override;
    // What loading the editor from the store and storing it back writes,
    // without building it: the store as the editor would show it.
    static void storeAsShown();
    // Shows the first `count` inputs and hides the others.
    void setVisibleInputs(int count);

    const InputRow& row(int input) const { return m_rows.at(size_t(input)); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildHeaders();
    void buildRow(int input);
    void retranslate();
    void showPicture();
    void applyEnabling(const InputRow& row);

    std::array<InputRow, kInputs> m_rows;
    QLabel* m_filterHeader = nullptr;
    QLabel* m_alarmHeader = nullptr;
    QLabel* m_modeHeader = nullptr;
    QLabel* m_guardHeader = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_pauseHeader = nullptr;
    QLabel* m_pulseHeader = nullptr;
    QLabel* m_moreHeader = nullptr;
    QLabel* m_moreCountHeader = nullptr;
    QLabel* m_morePeriodHeader = nullptr;
    QLabel* m_lessHeader = nullptr;
    QLabel* m_lessCountHeader = nullptr;
    QLabel* m_lessPeriodHeader = nullptr;
};
