#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class AboutDialog;
}

// The program's title, version and build, and whom to ask for help.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    AboutDialog(const QString& version, const QString& buildDate, QWidget* parent = nullptr);
    ~AboutDialog() override;

    // The about text with its version, build and year filled in.
    static QString aboutText(const QString& version, const QString& buildDate);

private:
    std::unique_ptr<Ui::AboutDialog> m_form;
};
