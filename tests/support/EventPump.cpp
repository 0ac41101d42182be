#include "EventPump.h"

#include "tv/core/Event.h"
#include "tv/core/View.h"

void PumpEvents(tv::TProgram& App, const tv::TMemoryScreen& Screen, int Rounds) {
    // A fetch can come back empty because the program dropped what it fetched while it posted
    // something; only a second empty fetch in a row means all is used up.
    int emptyInARow = 0;
    for (int i = 0; i < Rounds && emptyInARow < 2; ++i) {
        tv::TEvent event;
        App.GetEvent(event);
        const bool fetched = event.What != tv::evNothing;
        if (fetched) App.HandleEvent(event);
        emptyInARow = (!fetched && Screen.QueueEmpty()) ? emptyInARow + 1 : 0;
    }
}

bool Deliver(tv::TView& Target, uint16_t What, uint16_t Command) {
    tv::TEvent event = tv::MessageEvent(What, Command);
    Target.HandleEvent(event);
    return event.What == tv::evNothing;
}
