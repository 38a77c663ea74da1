// The Windows program's own versions of the helpers through which libstdc++
// (the mingw-w64 build) throws its errors: a string too long, a position
// out of range, memory that ran out. Linked into the program only, never
// into qorvix_lib, so the tests keep the library's own.
//
// Why: libstdc++ keeps every one of these helpers in one object, and the
// ones that throw with a message build that message in the library's
// copy-on-write string, whose code (with std::random_device's, which it
// drags in) is about a fifth of the program's size. Linked statically, one
// call to any helper (std::string and std::vector call them) brings all of
// that in.
//
// What changes: an error the library throws here is still an exception that
// unwinds to the same handlers, but a type of the program's own, without the
// library's message (bad_alloc and the other messageless errors keep their
// standard types). The program never looks at either: its handlers catch
// everything (`catch (...)`: the controls' event handlers, the prompt's OK,
// the session list), and one that escapes ends the program at once.
//
// Every helper libstdc++ defines beside them is here too: the linker takes
// the library's object as soon as one of them is missing, and then finds
// two of each.
#include <exception>
#include <new>
#include <typeinfo>

// (__GLIBCXX__ is known once a library header is in.)
#if defined(__GLIBCXX__)

namespace {

// What the helpers below throw in place of std::logic_error and its kin.
struct LibraryError {};

}  // namespace

namespace std {

[[noreturn]] void __throw_bad_alloc() { throw bad_alloc(); }
[[noreturn]] void __throw_bad_array_new_length() { throw bad_array_new_length(); }
[[noreturn]] void __throw_bad_cast() { throw bad_cast(); }
[[noreturn]] void __throw_bad_typeid() { throw bad_typeid(); }
[[noreturn]] void __throw_bad_exception() { throw bad_exception(); }
[[noreturn]] void __throw_logic_error(const char*) { throw LibraryError(); }
[[noreturn]] void __throw_domain_error(const char*) { throw LibraryError(); }
[[noreturn]] void __throw_invalid_argument(const char*) { throw LibraryError(); }
[[noreturn]] void __throw_length_error(const char*) { throw LibraryError(); }
[[noreturn]] void __throw_out_of_range(const char*) { throw LibraryError(); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { throw LibraryError(); }
[[noreturn]] void __throw_runtime_error(const char*) { throw LibraryError(); }
[[noreturn]] void __throw_range_error(const char*) { throw LibraryError(); }
[[noreturn]] void __throw_overflow_error(const char*) { throw LibraryError(); }
[[noreturn]] void __throw_underflow_error(const char*) { throw LibraryError(); }

}  // namespace std
#endif  // defined(__GLIBCXX__)
