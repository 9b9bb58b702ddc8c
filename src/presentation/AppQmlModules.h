#pragma once

// The program's QML modules are linked statically: every executable that loads the program's QML
// includes this header once, in one of its own source files, so that the engine finds them.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TavikRivoPlugin)
Q_IMPORT_QML_PLUGIN(TavikRivo_StatePlugin)
Q_IMPORT_QML_PLUGIN(TavikRivo_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(TavikRivo_BoardsPlugin)
Q_IMPORT_QML_PLUGIN(TavikRivo_AdminPlugin)
