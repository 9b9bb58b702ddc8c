// The program hands over to the app layer only; this one also reaches into the client.
#include "app/App.h"
#include "client/Http.h"

int main()
{
    return runApp() + int(fetchPrice().sell);
}
