#pragma once

// What every fuzz target needs around the code it feeds.
namespace FuzzSupport {

// Creates the one application object (on the first call) and silences the
// debug output; the debug lines are still formatted, as in the program.
void start();

// Delivers what the last input left in the event queue, deferred deletions
// included, so that nothing piles up from one input to the next. Outside an
// event loop a deferred deletion is delivered only when asked for by its type.
void drainPostedEvents();

} // namespace FuzzSupport
