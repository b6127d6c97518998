#pragma once

#include <QSize>
#include <QString>
#include <string>

#include "model/PageState.h"
#include "model/Ports.h"

class QDialog;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace murvo {

// What a side tool needs from the program: the tick, the sounds, the tool
// settings file, and the sound settings of the main window.
struct ToolContext {
    TickSource& ticks;
    SoundSink& sound;
    DialogPort& dialogs;           // a refused write of the tool settings is told here
    std::string toolSettingsPath;  // "murvo. ini"
    std::string soundDir;          // relative sound paths name files here
    TimerSettings sounds;          // TimerStartSound, InspectionStartSound, TargetSound
};

// A fixed-size tool window in the centre of the screen. Its close never ends
// the program (the main window is hidden meanwhile), and a held key acts in
// it at most once.
void PrepareToolWindow(QDialog* dialog, const QString& name, const QString& caption,
                       QSize clientSize);

// A spinner whose text field carries its own name ("Edit2" with "UpDown1").
QSpinBox* MakeSpinner(QWidget* parent, const QString& spinName, const QString& fieldName,
                      int minimum, int maximum);

// Shows the tool's own message for a write the system refused.
void ReportToolWrite(const ToolContext& context, bool ok, const std::string& message);

}  // namespace murvo
