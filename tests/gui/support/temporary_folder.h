#pragma once
// The test program's temporary folder, named by TMPDIR from the program's start (no thread may
// read the environment while it changes): TMPDIR names a link, and a test points the link at
// another folder for a while (a full disk, a place where nothing can be made).
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace ravelo::testing {

class TemporaryFolderLink {
  public:
    // Sets TMPDIR; made in main(), before the application object and before any thread.
    TemporaryFolderLink() {
        QDir(dir_.path()).mkdir(QStringLiteral("own"));
        pointAt(QFile::encodeName(dir_.filePath(QStringLiteral("own"))));
        qputenv("TMPDIR", QFile::encodeName(link()));
    }
    TemporaryFolderLink(const TemporaryFolderLink&) = delete;
    TemporaryFolderLink& operator=(const TemporaryFolderLink&) = delete;

    // Points the temporary folder at `folder` (which need not exist), whole at once.
    bool pointAt(const QByteArray& folder) {
        const QByteArray next = QFile::encodeName(dir_.filePath(QStringLiteral("tmp.next")));
        ::unlink(next.constData());
        return ::symlink(folder.constData(), next.constData()) == 0 &&
               std::rename(next.constData(), QFile::encodeName(link()).constData()) == 0;
    }
    // Points it back at the test program's own folder.
    bool pointBack() { return pointAt(QFile::encodeName(dir_.filePath(QStringLiteral("own")))); }

  private:
    QString link() const { return dir_.filePath(QStringLiteral("tmp")); }
    QTemporaryDir dir_;
};

}  // namespace ravelo::testing
