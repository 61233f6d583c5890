/*
 * Slips a layer between SQLite and its default file layer that forwards calls but can kill the
 * process or report a full disk at a chosen write. Installing makes it the default, so it must
 * precede opening the database; each file opened then shares one method table, whose write
 * consults the armed fault. Databases must be closed before removal, because opening a file goes
 * through g_real, which removal clears.
 */
#include "tests/support/FaultyDisk.h"

#include <csignal>
#include <sqlite3.h>

namespace testing_support {
namespace {

struct Faults {
    bool armed = false, full = false;
    int target = 0, seen = 0;
    WriteFault fault = WriteFault::Kill;
} g_faults;

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_layer;
sqlite3_io_methods g_methods;

// Our file record, followed in the same allocation by the ordinary layer's.
struct File {
    sqlite3_file base;
};
// Adding 1 to a File pointer steps over our record to the ordinary layer's, which starts right
// behind it.
sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(f) + 1);
}

int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    sqlite3_file* r = real(f);
    // Counts from 1 and only while armed: with target 3, two writes pass and the third meets the
    // fault. A target of 0 is never met, so writes are merely counted.
    if (g_faults.armed && ++g_faults.seen == g_faults.target) {
        switch (g_faults.fault) {
        case WriteFault::Kill:
            std::raise(SIGKILL);
            break;
        case WriteFault::KillHalfway:
            // Leaves a torn write: of 4096 bytes, the first 2048 reach the file before the process
            // dies.
            r->pMethods->xWrite(r, data, amount / 2, offset);
            std::raise(SIGKILL);
            break;
        case WriteFault::DiskFull:
            // Stays set, so this write and all later ones fail until the fault is disarmed or
            // armed anew.
            g_faults.full = true;
            break;
        }
    }
    if (g_faults.full) return SQLITE_FULL;
    return r->pMethods->xWrite(r, data, amount, offset);
}

int close(sqlite3_file* f) {
    sqlite3_file* r = real(f);
    int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}

// Everything else goes straight through.
#define PASS(name)                                                                                           \
    [](sqlite3_file* file, auto... args) {                                                                   \
        sqlite3_file* inner = real(file);                                                                    \
        return inner->pMethods->name(inner, args...);                                                        \
    }

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    sqlite3_file* r = real(f);
    int rc = g_real->xOpen(g_real, name, r, flags, outFlags);
    // SQLite calls xClose after a failed open if pMethods is set, so a null here must be passed
    // on.
    if (!r->pMethods) {
        f->pMethods = nullptr;
        return rc;
    }
    // Filled at the first successful open, when the ordinary methods become known. PASS looks up
    // each file's own inner table at every call, so sharing this one is enough.
    if (g_methods.iVersion == 0) {
        const sqlite3_io_methods& m = *r->pMethods;
        g_methods = m;
        g_methods.xClose = close;
        g_methods.xWrite = write;
        g_methods.xRead = PASS(xRead);
        g_methods.xTruncate = PASS(xTruncate);
        g_methods.xSync = PASS(xSync);
        g_methods.xFileSize = PASS(xFileSize);
        g_methods.xLock = PASS(xLock);
        g_methods.xUnlock = PASS(xUnlock);
        g_methods.xCheckReservedLock = PASS(xCheckReservedLock);
        g_methods.xFileControl = PASS(xFileControl);
        g_methods.xSectorSize = PASS(xSectorSize);
        g_methods.xDeviceCharacteristics = PASS(xDeviceCharacteristics);
        // The shared-memory methods exist only from version 2, and the mapping ones from version
        // 3.
        if (m.iVersion >= 2) {
            g_methods.xShmMap = PASS(xShmMap);
            g_methods.xShmLock = PASS(xShmLock);
            g_methods.xShmBarrier = PASS(xShmBarrier);
            g_methods.xShmUnmap = PASS(xShmUnmap);
        }
        // SQLite writes through xWrite alone, also where it reads through a memory map.
        if (m.iVersion >= 3) {
            g_methods.xFetch = PASS(xFetch);
            g_methods.xUnfetch = PASS(xUnfetch);
        }
    }
    f->pMethods = &g_methods;
    return rc;
}
#undef PASS

} // namespace

void InstallFaultyDisk() {
    if (g_real) return;
    g_real = sqlite3_vfs_find(nullptr);
    g_layer = *g_real;
    g_layer.zName = "faulty-disk";
    // SQLite allocates this many bytes per open file, so it must hold both records.
    g_layer.szOsFile = int(sizeof(File)) + g_real->szOsFile;
    g_layer.pNext = nullptr;
    g_layer.xOpen = open;
    g_methods = {};
    // The 1 makes this layer the default for databases opened without naming one.
    sqlite3_vfs_register(&g_layer, 1);
}

void RemoveFaultyDisk() {
    if (!g_real) return;
    sqlite3_vfs_unregister(&g_layer);
    // Registering it again only makes it the default once more.
    sqlite3_vfs_register(g_real, 1);
    g_real = nullptr;
    DisarmWriteFault();
}

void ArmWriteFault(int n, WriteFault fault) {
    g_faults = {true, false, n, 0, fault};
}

void DisarmWriteFault() {
    g_faults = {};
}

int WritesSinceArmed() {
    return g_faults.seen;
}

std::filesystem::path FaultyStoresFolder() {
    // With the error_code, a failed check selects the temporary folder instead of throwing.
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                         : std::filesystem::temp_directory_path();
}

} // namespace testing_support
