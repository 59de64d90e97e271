#include <QApplication>
#include <exception>

#include "dbcore/Db.h"
#include "platform/Messages.h"
#include "platform/widgets/MessageBoxService.h"
#include "platform/widgets/Startmessung.h"
#include "shell/A_Startform.h"
#include "shell/Befehle_Datenbank.h"

namespace {

// An unexpected failure inside an event handler (a database error nobody handled) ends the
// program with an error report instead of a crash; what was committed stays committed. A damaged
// database file is no such failure (shell::Schaden_im_Betrieb).
void fehlerbericht(const QString& text) {
    morvalen::platform::MsgBox(QStringLiteral("Morvalen wird wegen eines Fehlers beendet:\n%1\n\n"
                                              "Morvalen ends because of an error:\n%1")
                                   .arg(text),
                               morvalen::platform::vbOKOnly + morvalen::platform::vbCritical,
                               QStringLiteral("Morvalen"));
    QCoreApplication::exit(1);
}

class MorvalenApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const morvalen::db::DbError& e) {
            // A file the engine found damaged: the program goes on and offers the repair.
            if (!morvalen::shell::Schaden_im_Betrieb(e.text())) fehlerbericht(e.text());
        } catch (const std::exception& e) {
            fehlerbericht(QString::fromLocal8Bit(e.what()));
        }
        return false;
    }
};

// Everything the program does once its application object exists, up to the end of the event
// loop (tests/shell runs it in-process with a message recorder of its own).
int runMorvalen() {
    QApplication::setApplicationName(QStringLiteral("morvalen"));
    QApplication::setOrganizationName(QStringLiteral("morvalen"));
    morvalen::platform::MessageBoxService messages;
    const bool eigeneMeldungen = morvalen::platform::messageService() == nullptr;
    if (eigeneMeldungen) morvalen::platform::setMessageService(&messages);

    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty()) args.removeFirst();
    int rc = 0;
    auto* start = new morvalen::shell::A_Startform;
    if (start->Form_Load(args.join(QLatin1Char(' ')))) {
        QObject::connect(start, &morvalen::shell::A_Startform::Start_fehlgeschlagen,
                         [](int code) { QCoreApplication::exit(code); });
        rc = QApplication::exec();
    } else {
        delete start;
    }
    if (eigeneMeldungen) morvalen::platform::setMessageService(nullptr);
    return rc;
}

}  // namespace

int main(int argc, char* argv[]) {
    MorvalenApplication app(argc, argv);
    // The whole-process start-up measure (bench/bench_startup.cpp).
    morvalen::platform::Startmessung messung(QStringLiteral("Morvalen_MainWindow"));
    if (qEnvironmentVariableIsSet("MORVALEN_STARTMESSUNG")) app.installEventFilter(&messung);
    return runMorvalen();
}
