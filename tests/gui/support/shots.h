#pragma once
// Screenshots for looking at a control by eye: written only when RAVELO_SHOTS names a folder (for
// instance one in the build folder), so test runs in parallel never write to a shared place.
#include <QPixmap>
#include <QString>
#include <QtGlobal>

namespace ravelo::test {

inline void saveShot(const QPixmap& shot, const QString& name) {
    if (qEnvironmentVariableIsSet("RAVELO_SHOTS"))
        shot.save(qEnvironmentVariable("RAVELO_SHOTS") + QLatin1Char('/') + name);
}

}  // namespace ravelo::test
