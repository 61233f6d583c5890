#pragma once
// An SQLite file layer for tests that stands for the disk at its worst moment. Installed as
// SQLite's default, it passes everything through to the ordinary layer; once armed, the Nth
// write from then on (1-based) meets the fault: the process is killed with SIGKILL before
// the write or halfway through it, as a crash or a pulled plug would leave it, or that write
// and every later one fail as on a full disk.
#include <filesystem>

namespace testing_support {

enum class WriteFault { Kill, KillHalfway, DiskFull };

void InstallFaultyDisk(); // for files opened from now on
void RemoveFaultyDisk();  // once the files opened through it are closed
void ArmWriteFault(int n, WriteFault fault);
void DisarmWriteFault(); // and the disk is no longer full
int WritesSinceArmed();

// Where to keep the stores faults are injected into: a folder in memory when the system has
// one. A killed process leaves its writes to the next start there as on a disk; the syncs only
// a power cut needs would make every case wait on the disk.
std::filesystem::path FaultyStoresFolder();

} // namespace testing_support
