/*
 * Registers FtpFile and its list by name with Qt's meta-type system.
 */
#include "ftpfile.h"

void registerFtpFileMetaTypes() {
    qRegisterMetaType<FtpFile>("FtpFile");
    qRegisterMetaType<QList<FtpFile>>("QList<FtpFile>");
}
