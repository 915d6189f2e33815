/*
 * Creates the window's actions with their names and keys, and writes a command's key into a
 * tooltip. The actions are children of the window and end with it; nothing is connected to them
 * here.
 */
#include "app/widgets/commands.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QWidget>

namespace sortie::app {

namespace {

QAction* Command(QWidget* window, const char* name, QList<QKeySequence> keys = {}) {
    auto* action = new QAction(window);
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // Being the action's parent is not enough: its keys work only once the action is added to a
    // widget.
    window->addAction(action);
    return action;
}

}  // namespace

Commands::Commands(QWidget* window)
    : QObject(window),
      // Two pages: each key goes to the other one.
      otherPage(Command(
          window, "otherPage",
          {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown, Qt::CTRL | Qt::Key_PageUp})),
      fly(Command(window, "fly", {Qt::CTRL | Qt::Key_G})),
      exit(Command(window, "exit", {Qt::CTRL | Qt::Key_Q})),
      showReport(Command(window, "showReport", {Qt::CTRL | Qt::Key_R})),
      makeMission(Command(window, "makeMission", {Qt::CTRL | Qt::Key_S})),
      openMission(Command(window, "openMission", {Qt::CTRL | Qt::Key_O})),
      copyCommand(Command(window, "copyCommand", {Qt::CTRL | Qt::SHIFT | Qt::Key_C})),
      newMap(Command(window, "newMap", {Qt::CTRL | Qt::Key_M})),
      logbook(Command(window, "logbook", {Qt::CTRL | Qt::Key_L})),
      quickMission(Command(window, "quickMission", {Qt::CTRL | Qt::Key_N})),
      undo(Command(window, "undo", {Qt::CTRL | Qt::Key_Z})),
      redo(Command(window, "redo", {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y})),
      about(Command(window, "about", {Qt::Key_F1})) {}

QString WithKeys(const QString& tip, const QAction* command) {
    // shortcut() is the first key of the list, so redo shows Ctrl+Shift+Z and not Ctrl+Y.
    if (command->shortcut().isEmpty())
        return tip;
    QString said = tip;
    const bool stop = said.endsWith('.');
    if (stop)
        said.chop(1);
    // PortableText keeps the key names the same on every system and in every language. The stop
    // taken off above comes back after the bracket.
    return said + " (" + command->shortcut().toString(QKeySequence::PortableText) + ")" +
           (stop ? "." : "");
}

}  // namespace sortie::app
