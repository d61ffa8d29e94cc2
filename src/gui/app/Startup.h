#pragma once

#include "archive/InterfaceArchive.h"
#include "books/Books.h"
#include "platform/StartupFacts.h"

#include <QString>
#include <QStringList>
#include <memory>

class QTranslator;

namespace ledgora {

class SingleInstance;
class Tmainform;

// The program from launch to the running main window.
class Startup {
public:
    static const QString ApplicationTitle;

    Startup();
    ~Startup();

    // Qt's own texts (file dialogs, print preview, edit menus) in Chinese whatever the system's
    // language; returns the installed translator (owned by the application), null when Qt's
    // translations are not installed.
    static QTranslator *installQtTranslation();

    // Returns the process exit code; enters the message loop when the program starts.
    int run(QStringList arguments);

    // The checks before the login: file checks, the interface archive, then the books are opened
    // (unless the main database is missing). False when the program must end; the message has been
    // shown.
    bool prepare();
    Tmainform *createMainWindow();

    Books &books() { return m_books; }
    const StartupFacts &facts() const { return m_facts; }

private:
    Books m_books;
    StartupFacts m_facts;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<Tmainform> m_main;
    InterfacePack m_interface;
};

} // namespace ledgora
