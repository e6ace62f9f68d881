#pragma once

#include <QString>

// The file server's host keys are kept in a known-hosts file of the
// program's own, so that a user without ~/.ssh can connect and the user's
// own file is never changed.

// "known_hosts" in the program's data folder.
QString defaultKnownHostsFile();

// Creates the file, empty, and its folder when they are missing. An empty
// file lets the first connection record the server's key (the user is told),
// while a key that changes later is still refused. false: it could not be
// created; the login will then be refused for want of the file.
bool ensureKnownHostsFile(const QString& path);
