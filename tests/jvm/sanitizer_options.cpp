// What AddressSanitizer needs to share this process with a Java VM, built into this test
// binary alone (the environment's options still add to these). The VM takes SIGSEGV for its
// own (implicit null checks, safepoint polls) and keeps what it allocates until the process
// ends.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libnio.so\nleak:libnet.so\n";
}
#endif
