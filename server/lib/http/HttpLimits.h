#pragma once

#include <QtGlobal>

// What one client may take of the server: request sizes, the time a request may take to
// arrive, how long an idle connection stays open, and how many connections there are at once.
struct HttpLimits {
    qsizetype maxHeadBytes = 16 * 1024; // request line and header fields
    qsizetype maxBodyBytes = 64 * 1024;
    int requestTimeoutMs = 10000; // from a request's first byte (or the connection) to its end
    int idleTimeoutMs = 60000;    // between the requests of a kept-alive connection
    int maxConnections = 1000;    // at the cap the longest-waiting idle or unfinished one goes
    int lingerMs = 2000;          // after a refusal, unread input is drained this long at most
};
