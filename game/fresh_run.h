// The program's process-wide state (the installed backend, the picture cache,
// the sound table and the random generator) made fresh for one run of the
// game and let go when the run ends. The program's entry holds one for its
// run; tests, tools and benchmarks hold one per run.
#pragma once

class Backend;

class FreshRun {
public:
    // Forgets the cached pictures and the sound handles, puts the random
    // generator back at its start and installs the backend (not owned).
    explicit FreshRun(Backend& backend);
    // Uninstalls the backend and forgets the handles it issued.
    ~FreshRun();
    FreshRun(const FreshRun&) = delete;
    FreshRun& operator=(const FreshRun&) = delete;
};
