#pragma once

namespace platform {

// For as long as it lives, the calling thread's character set is UTF-8, whatever the user's locale.
// libarchive converts a RAR 4 Unicode name into the locale's character set and gives no name at all
// where that set cannot hold it (the C locale of a session without LANG): with UTF-8 every name
// survives, and names come out of libarchive as they do on any UTF-8 desktop.
class Utf8Names
{
public:
    Utf8Names();
    ~Utf8Names();
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;

private:
    void* m_previous = nullptr; // the thread's locale before, where it was changed
};

} // namespace platform
