#include "sftpdialog.h"

#include "downloadbuttonsdelegate.h"
#include "filebrowserproxymodel.h"
#include "knownhostsfile.h"
#include "localfilename.h"
#include "messagepresenter.h"
#include "remotefilekind.h"
#include "sftpfilesmodel.h"
#include "sftpworker.h"
#include "ui_sftpdialog.h"

#include <QCloseEvent>
#include <QDir>
#include <QErrorMessage>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QShowEvent>
#include <QStandardPaths>
#include <QThread>

#include <utility>

namespace {

constexpr int kProgressWidth = 200;
constexpr int kProgressHeight = 10;
constexpr int kIconColumnWidth = 30;
constexpr int kSizeColumnWidth = 100;
constexpr int kChangedColumnWidth = 150;

QString startSaveFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

} // namespace

SftpDialog::SftpDialog(QWidget* parent)
    : QWidget(parent), m_form(std::make_unique<Ui::SftpDialog>()),
      m_knownHostsFile(defaultKnownHostsFile()),
      m_tempDir(QDir(QDir::tempPath()).filePath(QStringLiteral("orvo-fileserver-XXXXXX"))),
      m_saveFolder(startSaveFolder()) {
    m_form->setupUi(this);
    setWindowFlags(windowFlags() | Qt::Window); // its own window, also with a parent
    m_form->retryButton->hide();

    m_model = new SftpFilesModel(this);
    m_proxy = new FileBrowserProxyModel(this);
    m_proxy->setSourceModel(m_model);
    QTableView* view = m_form->filesView;
    view->setModel(m_proxy);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->verticalHeader()->minimumSectionSize());
    view->setColumnWidth(SftpFilesModel::IconColumn, kIconColumnWidth);
    view->setColumnWidth(SftpFilesModel::SizeColumn, kSizeColumnWidth);
    view->setColumnWidth(SftpFilesModel::ChangedColumn, kChangedColumnWidth);
    view->horizontalHeader()->setSectionResizeMode(SftpFilesModel::NameColumn,
                                                   QHeaderView::Stretch);
    view->sortByColumn(SftpFilesModel::NameColumn, Qt::AscendingOrder);
    m_delegate = new DownloadButtonsDelegate(this);
    view->setItemDelegateForColumn(SftpFilesModel::IconColumn, m_delegate);
    view->installEventFilter(this);

    m_progress = new QProgressBar(this);
    m_progress->setFixedSize(kProgressWidth, kProgressHeight);
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    m_form->statusBar->addPermanentWidget(m_progress);
    m_errorBox = new QErrorMessage(this);
    resize(700, 500);

    // The worker and its thread have no parent: they outlive this window
    // when it is deleted while the worker is still busy (see the destructor).
    m_worker = new SftpWorker;
    auto* thread = new QThread;
    m_worker->moveToThread(thread);
    thread->start(QThread::InheritPriority);

    makeConnections();
    translate();
}

SftpDialog::~SftpDialog() {
    // A server that stopped answering must not hold the window's thread:
    // the worker's request is cancelled and the worker ends on its own.
    SftpWorker::retire(m_worker);
}

void SftpDialog::makeConnections() {
    // Everything the worker sends is queued to this object; between a close
    // and the worker's sessionClosed() it belongs to the closed session.
    connect(m_form->filesView, &QTableView::doubleClicked, this, &SftpDialog::clickOnRow);
    connect(m_worker, &SftpWorker::errorReceived, this, &SftpDialog::printError);
    connect(this, &SftpDialog::openDir, m_worker, &SftpWorker::changeDir);
    connect(m_worker, &SftpWorker::filesListReceived, this, &SftpDialog::updateTable);
    connect(m_delegate, &DownloadButtonsDelegate::download, this, &SftpDialog::downloadFileRequest);
    connect(m_worker, &SftpWorker::sendStatus, this, [this](const QString& status) {
        if (!closing())
            m_form->statusBar->showMessage(status);
    });
    connect(m_worker, &SftpWorker::sendProgress, this, [this](int percent) {
        if (!closing())
            m_progress->setValue(percent);
    });
    connect(m_worker, &SftpWorker::accessDenied, this, [this] {
        if (!closing())
            autorization();
    });
    // After the second refusal the worker stops; the user may try again.
    connect(m_worker, &SftpWorker::loginStopped, this, [this] {
        if (!closing())
            m_form->retryButton->show();
    });
    connect(m_worker, &SftpWorker::fileDownloaded, this, &SftpDialog::tempFileDownloaded);
    connect(m_worker, &SftpWorker::downloadEnded, this, &SftpDialog::requestEnded);
    connect(m_worker, &SftpWorker::sessionClosed, this, [this] {
        if (m_closesPending > 0)
            --m_closesPending;
    });
    connect(this, &SftpDialog::startAuth, m_worker, &SftpWorker::slotAcceptUserLogin);
    connect(m_form->filesView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SftpDialog::onTableSelectionChanged);
    connect(m_form->downloadButton, &QPushButton::clicked, this, &SftpDialog::saveSelected);
    connect(m_form->uploadButton, &QPushButton::clicked, this, &SftpDialog::fetchSelectedForDevice);
    connect(m_form->retryButton, &QPushButton::clicked, this, &SftpDialog::autorization);
}

void SftpDialog::setAccount(const QString& login, const QString& password) {
    m_login = login;
    m_password = password;
}

void SftpDialog::setKnownHostsFile(const QString& path) {
    m_knownHostsFile = path;
}

// ---- login and listing ---------------------------------------------------------

void SftpDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Not when the desktop restores a minimised window: the session is still up.
    if (!event->spontaneous())
        autorization();
}

void SftpDialog::autorization() {
    qCDebug(lcSftp) << "autorization";
    m_form->retryButton->hide();
    if (!ensureKnownHostsFile(m_knownHostsFile))
        qCWarning(lcSftp) << "cannot create the known hosts file" << m_knownHostsFile;
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, file = m_knownHostsFile] { worker->setKnownHostsFile(file); },
        Qt::QueuedConnection);
    emit startAuth(m_login, m_password);
}

void SftpDialog::updateTable(QList<FtpFile> files) {
    if (closing())
        return;
    m_model->setFiles(files);
    // A reset clears the selection without saying so.
    onTableSelectionChanged();
}

void SftpDialog::printError(QString text) {
    if (closing())
        return;
    qCWarning(lcSftp).noquote() << text;
    MessagePresenter::errorMessage(m_errorBox, text);
}

// ---- selection, keys and activation ----------------------------------------------

QModelIndex SftpDialog::selectedRow() const {
    const QModelIndexList rows = m_form->filesView->selectionModel()->selectedRows();
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

void SftpDialog::onTableSelectionChanged() {
    const QModelIndex row = selectedRow();
    const bool file = row.data(SftpFilesModel::KindRole).toInt() == FtpFile::Regular;
    const QString name = file ? row.data(SftpFilesModel::NameRole).toString() : QString();
    bool fetching = false;
    for (const Request& request : std::as_const(m_requests))
        fetching = fetching || request.forDevice;
    m_form->downloadButton->setEnabled(file);
    // One fetch for the device at a time: each is handed on before the next.
    m_form->uploadButton->setEnabled(file && isDeviceFile(name) && !fetching);
    updateUploadText(name);
}

void SftpDialog::updateUploadText(const QString& name) {
    QString text = m_uploadBaseText;
    switch (remoteFileKind(name)) {
    case RemoteFileKind::Settings:
        text += QLatin1Char(' ') + tr("(settings)");
        break;
    case RemoteFileKind::Firmware:
        text += QLatin1Char(' ') + tr("(firmware)");
        break;
    case RemoteFileKind::Other:
        break;
    }
    m_form->uploadButton->setText(text);
}

void SftpDialog::clickOnRow(QModelIndex index) {
    if (!index.isValid())
        return;
    const QString name = index.data(SftpFilesModel::NameRole).toString();
    if (index.data(SftpFilesModel::KindRole).toInt() == FtpFile::Regular)
        downloadFileRequest(name);
    else
        emit openDir(name); // the worker resolves ".."
}

bool SftpDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_form->filesView || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Backspace:
        emit openDir(QStringLiteral(".."));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (selectedRow().isValid())
            clickOnRow(m_form->filesView->currentIndex());
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// ---- downloads ---------------------------------------------------------------------

void SftpDialog::saveSelected() {
    const QModelIndex row = selectedRow();
    if (row.data(SftpFilesModel::KindRole).toInt() == FtpFile::Regular)
        downloadFileRequest(row.data(SftpFilesModel::NameRole).toString());
}

void SftpDialog::downloadFileRequest(QString file) {
    // The server's name is only a proposal, and only its last component.
    const QString proposed = QDir(m_saveFolder).filePath(localBaseName(file));
    const QString destination =
        MessagePresenter::saveFileName(this, tr("Save file"), proposed, QString());
    if (destination.isEmpty())
        return;
    m_saveDestination = destination;
    m_saveFolder = QFileInfo(destination).absolutePath();
    download({file, destination, false});
}

void SftpDialog::fetchSelectedForDevice() {
    const QModelIndex row = selectedRow();
    const QString name = row.data(SftpFilesModel::NameRole).toString();
    if (row.data(SftpFilesModel::KindRole).toInt() != FtpFile::Regular || !isDeviceFile(name) ||
        !m_form->uploadButton->isEnabled())
        return;
    if (!m_tempDir.isValid()) {
        printError(tr("No folder for temporary files: %1").arg(m_tempDir.errorString()));
        return;
    }
    m_tempName = tempDownloadPath(m_tempDir.path(), name);
    download({name, m_tempName, true});
    onTableSelectionChanged();
}

void SftpDialog::download(const Request& request) {
    // Each request ends with the worker's downloadEnded(), which comes after
    // everything the download sent.
    m_requests.enqueue(request);
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, request] {
            worker->downloadFile(request.remoteName, request.localPath, request.forDevice);
        },
        Qt::QueuedConnection);
}

void SftpDialog::tempFileDownloaded(bool temp) {
    if (m_requests.isEmpty() || m_requests.head().forDevice != temp) {
        qCDebug(lcSftp) << "download end without its request";
        return;
    }
    const Request request = m_requests.head(); // a receiver may run a nested loop
    if (!temp) {
        qCDebug(lcSftp) << request.localPath << "downloaded";
        if (!closing())
            m_form->statusBar->showMessage(
                tr("File saved: %1").arg(QDir::toNativeSeparators(request.localPath)));
        return;
    }
    qCDebug(lcSftp) << "temp file downloaded" << request.localPath;
    if (request.localPath.isEmpty()) {
        qCDebug(lcSftp) << "temp file name is empty";
        return;
    }
    if (closing())
        return; // closed meanwhile: the fetch is dropped
    switch (remoteFileKind(request.remoteName)) {
    case RemoteFileKind::Firmware:
        emit needUploadFirmware(request.localPath);
        break;
    case RemoteFileKind::Settings:
        emit needUploadSettings(request.localPath);
        break;
    case RemoteFileKind::Other:
        break;
    }
    QFile::remove(request.localPath); // used
}

void SftpDialog::requestEnded() {
    if (m_requests.isEmpty())
        return;
    const Request request = m_requests.dequeue();
    if (request.forDevice) {
        // Handed on and removed by now, or failed, stopped or dropped by a
        // close with part of a file or all of it left. (A save is not
        // touched: its destination may be a file the user had before.)
        QFile::remove(request.localPath);
        if (request.localPath == m_tempName)
            m_tempName.clear();
    }
    if (!closing())
        onTableSelectionChanged();
}

void SftpDialog::deleteTempFile() {
    const QDir dir(m_tempDir.path());
    if (m_tempDir.isValid()) {
        for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden))
            QFile::remove(entry.absoluteFilePath());
    }
    m_tempName.clear();
}

// ---- close and language -------------------------------------------------------------

void SftpDialog::closeEvent(QCloseEvent* event) {
    // Never waits for the worker: the request it is busy with is cut off,
    // even where it waits for a server that stopped answering, and the
    // session is released after it. Until the worker says so, whatever it
    // sends belongs to this session and is dropped; a new login from the
    // window shown again is queued behind.
    ++m_closesPending;
    m_worker->closeSession();
    m_worker->cancelRequest();
    deleteTempFile();
    m_model->setFiles({});
    m_form->statusBar->clearMessage();
    m_progress->setValue(0);
    m_form->retryButton->hide();
    onTableSelectionChanged();
    QWidget::closeEvent(event);
}

void SftpDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        translate();
    QWidget::changeEvent(event);
}

void SftpDialog::translate() {
    m_form->retranslateUi(this);
    m_uploadBaseText = tr("Upload file to device");
    m_errorBox->setWindowTitle(tr("File server"));
    m_progress->setAccessibleName(tr("Download progress"));
    m_progress->setToolTip(m_progress->accessibleName());
    m_model->retranslate();
    onTableSelectionChanged();
}
