#include "EventPump.h"

#include "tv/Event.h"
#include "tv/View.h"

void PumpEvents(tv::TProgram& App, const tv::TMemoryScreen& Screen, int Rounds) {
    // A fetch can come back empty because the program dropped what it fetched while it posted
    // something; only a second empty fetch in a row means all is used up.
    int EmptyInARow = 0;
    for (int i = 0; i < Rounds && EmptyInARow < 2; ++i) {
        tv::TEvent Event;
        App.GetEvent(Event);
        const bool Fetched = Event.What != tv::evNothing;
        if (Fetched) App.HandleEvent(Event);
        EmptyInARow = (!Fetched && Screen.QueueEmpty()) ? EmptyInARow + 1 : 0;
    }
}

bool Deliver(tv::TView& Target, uint16_t What, uint16_t Command) {
    tv::TEvent Event = tv::MessageEvent(What, Command);
    Target.HandleEvent(Event);
    return Event.What == tv::evNothing;
}
