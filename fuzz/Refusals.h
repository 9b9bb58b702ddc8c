#pragma once

// The refusals the program's readers give for a broken input. A fuzz target lets these pass and
// nothing else: any other exception that escapes a reader (a JSON library's type error, an index
// out of range, an allocation that failed) is a fault, and libFuzzer reports it.
#include "client/ApiException.h"
#include "client/NewsService.h"
#include "model/JsonFailures.h"

// Runs `read`; true when it refused its input with one of the readers' own failures.
template <class Read> bool refused(Read &&read)
{
    try {
        read();
        return false;
    } catch (const ApiException &) {
        return true;
    } catch (const JsonFormatFailure &) {
        return true;
    } catch (const JsonTypeFailure &) {
        return true;
    } catch (const RssFormatFailure &) {
        return true;
    }
}
