// Damaged archives make libarchive ask for allocations of exabytes (two archives of its own corpus do).
// Outside AddressSanitizer malloc returns null and libarchive refuses the archive ("Unable to allocate
// copy buffer"); under it the process would abort instead, so the sanitizer is told to return null as
// malloc does. Every other finding of the sanitizer still ends the run.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}
#endif
