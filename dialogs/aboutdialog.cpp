/*
 * Puts the about text into the dialog's label. aboutText() fills %1 with the version, %2 with the
 * build date followed by Qt's own build description, and %3 with the current year as four digits.
 * Because it is static, the text can be built without creating a dialog.
 */
#include "aboutdialog.h"

#include "ui_aboutdialog.h"

#include <QDate>
#include <QLibraryInfo>

AboutDialog::AboutDialog(const QString& version, const QString& buildDate, QWidget* parent)
    : QDialog(parent), m_form(std::make_unique<Ui::AboutDialog>()) {
    m_form->setupUi(this);
    m_form->label->setText(aboutText(version, buildDate));
}

AboutDialog::~AboutDialog() = default;

// The text is rich text that passes through tr(), so every translation must keep the three
// placeholders.
QString AboutDialog::aboutText(const QString& version, const QString& buildDate) {
    return tr("<h2>Orvo NB-IoT configurator</h2>"
              "<p>Version: %1<br>Build date: %2</p>"
              "<h4>Support</h4>"
              "<p>Phone: +7 800 555-01-23 (free within Russia)</p>"
              "<p>Phone: +7 495 555-01-45</p>"
              "<p>E-mail: <a href=\"mailto:support@orvo.example\">support@orvo.example</a></p>"
              "<p>Forum: <a href=\"https://forum.orvo.example\">forum.orvo.example</a></p>"
              "<h4>Developer</h4>"
              "<p>Orvo Telemetry<br><a href=\"https://orvo.example\">orvo.example</a>, "
              "<a href=\"https://docs.orvo.example\">docs.orvo.example</a></p>"
              "<h4>Orvo Telemetry, %3</h4>")
        .arg(version, buildDate + QLatin1Char(' ') + QLatin1String(QLibraryInfo::build()),
             QDate::currentDate().toString(QStringLiteral("yyyy")));
}
