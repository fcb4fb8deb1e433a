#pragma once

class App;

// Installs the score screen (and, with them, the learner roster and the grade record book).
void install_records_screens(App& app);
