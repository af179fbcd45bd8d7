#pragma once
// The one entry for converting text between two named encodings: it builds the engine, or the
// chain of engines, for a pair of base_encoding identifiers and hands it back in a handle, or
// converts a whole text at once. Plain requests convert the text as it is; the mark-handling
// ("binary") requests, meant for file contents, add a byte-order mark when text goes from a
// non-Unicode encoding into a Unicode one and remove marks when it goes the other way. A pair
// without a conversion, and any identifier outside the known ones, gets the request's default:
// bytes pass through unchanged, bytes are read as UTF-16 in the machine's order, or wide text is
// written so. The library must have been set up with init_babel() first.
#include "charset/base_encoding.h"
#include "charset/bbl_translate_engine.h"
#include "charset/through_engine.h"

namespace babel {

template <class Translater> struct create_engine {
    using return_type = Translater;
    base_encoding from;
    base_encoding to;
};

template <class Translater> struct create_binary_engine {
    using return_type = Translater;
    base_encoding from;
    base_encoding to;
};

template <class Translater> struct ignite_translate {
    using return_type = typename Translater::to_type;
    base_encoding from;
    base_encoding to;
    const typename Translater::from_type& source;
};

template <class Translater> struct ignite_binary_translate {
    using return_type = typename Translater::to_type;
    base_encoding from;
    base_encoding to;
    const typename Translater::from_type& source;
};

using bbl_ss_translater = bbl_translater<byte_string, byte_string>;
using bbl_sw_translater = bbl_translater<byte_string, wide_string>;
using bbl_ws_translater = bbl_translater<wide_string, byte_string>;

// Byte string to byte string: every request.
template <class Request> typename Request::return_type call_method_ss(Request request);
// Byte string to wide string: every request.
template <class Request> typename Request::return_type call_method_sw(Request request);
// Wide string to byte string: plain requests only.
template <class Request> typename Request::return_type call_method_ws(Request request);

namespace detail {
template <class From, class To> struct bbl_dispatch;
template <> struct bbl_dispatch<byte_string, byte_string> {
    template <class Request> static auto call(Request r) { return call_method_ss(r); }
};
template <> struct bbl_dispatch<byte_string, wide_string> {
    template <class Request> static auto call(Request r) { return call_method_sw(r); }
};
template <> struct bbl_dispatch<wide_string, byte_string> {
    template <class Request> static auto call(Request r) { return call_method_ws(r); }
};
inline base_encoding bbl_encoding(int id) {
    return static_cast<base_encoding>(static_cast<uint32_t>(id));
}
} // namespace detail

// Plain conversion, chosen at run time.
template <class From, class To> struct manual_translate_engine {
    using translater = bbl_translater<From, To>;
    static translater order(int from, int to) {
        return detail::bbl_dispatch<From, To>::call(
            create_engine<translater>{detail::bbl_encoding(from), detail::bbl_encoding(to)});
    }
    static To ignite(const From& source, int from, int to) {
        return detail::bbl_dispatch<From, To>::call(
            ignite_translate<translater>{detail::bbl_encoding(from), detail::bbl_encoding(to), source});
    }
};

// Wide text is the library's own form: whatever the pair, it passes unchanged.
template <> struct manual_translate_engine<wide_string, wide_string> {
    static bbl_translater<wide_string, wide_string> order(int, int) {
        return bbl_translater<wide_string, wide_string>(new through_engine<wide_string>);
    }
    static wide_string ignite(const wide_string& source, int, int) { return source; }
};

// File contents from bytes, with byte-order marks added or removed (To: byte_string or wide_string).
template <class To> struct translate_to_string_engine {
    using translater = bbl_translater<byte_string, To>;
    static translater order(int from, int to) {
        return detail::bbl_dispatch<byte_string, To>::call(
            create_binary_engine<translater>{detail::bbl_encoding(from), detail::bbl_encoding(to)});
    }
    static To ignite(const byte_string& source, int from, int to) {
        return detail::bbl_dispatch<byte_string, To>::call(ignite_binary_translate<translater>{
            detail::bbl_encoding(from), detail::bbl_encoding(to), source});
    }
};

template <class To> struct translate_to_binary_engine : translate_to_string_engine<To> {};

} // namespace babel
