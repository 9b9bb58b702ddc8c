#pragma once

#include <QCoroTask>
#include <QSize>
#include <QString>

#include <chrono>

class TavikRivoApp;
class QTextStream;

// `tavik-rivo --screenshot FILE --route PATH`: opens PATH through the router and its guards on a
// started program, waits until the first price snapshot is on screen and, where the screen asked
// for news, the news search has answered, then saves the window as a PNG file.
class Screenshot
{
public:
    struct Request {
        QString file;
        QString route = QStringLiteral("/");
        QSize windowSize; // the size the picture has
        std::chrono::milliseconds limit{10000};
        // Quiet time after the screen is complete, for page transitions to end.
        std::chrono::milliseconds settle{700};
    };

    // The program's exit code: 0 once the file is written; 1 with the reason on `err` when the
    // screen was not complete within the limit or the file could not be written.
    static QCoro::Task<int> take(TavikRivoApp *app, Request request, QTextStream *err,
                                 QTextStream *out);
};
