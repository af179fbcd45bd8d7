/*
 * Chooses, for a pair of encodings, the chain of engines that converts between them, and either
 * creates that chain or runs it over a whole text. A request goes from its call_method function to
 * dispatch, which folds the pair into one key and hands it with a chain_runner to a pick table.
 * The matching case names its chains as types; the runner takes the one for the request's flavour
 * and keeps the outcome in result. When the table answers false, dispatch runs the default chain.
 */
#include "charset/engine_factory.h"

#include "charset/bom_engines.h"
#include "charset/code_page_engines.h"
#include "charset/jis_reader_engines.h"
#include "charset/jis_writer_engines.h"
#include "charset/twin_translate_engine.h"
#include "charset/utf8_engines.h"
#include "charset/word_engines.h"

#include <type_traits>

namespace babel {
namespace {

// Chains: the steps in the order the text passes them, paired from the left.
template <class A, class B> using T2 = twin_translate_engine<A, B>;
// T3<A2U, EW, U2C> is T2<T2<A2U, EW>, U2C>: decode to wide text, add the mark, encode.
template <class A, class B, class C> using T3 = T2<T2<A, B>, C>;

using TB = through_engine<byte_string>;
using EB = enbom_engine<byte_string>;
using EW = enbom_engine<wide_string>;
using DB = debom_engine<byte_string>;
using DW = debom_engine<wide_string>;
using A2U = ansi_to_unicode_engine;
using U2A = unicode_to_ansi_engine;
using S2U = sjis_cp932_to_unicode_engine;
using U2S = unicode_to_sjis_cp932_engine;
using E2U = euc_to_unicode_engine;
using U2E = unicode_to_euc_engine;
using U8D = utf8_to_unicode_engine;
using U8E = unicode_to_utf8_engine;
using W2U = WORD_to_unicode_engine;
using U2W = unicode_to_WORD_engine;
using C2U = cross_WORD_to_unicode_engine;
using U2C = unicode_to_cross_WORD_engine;
using S2E = sjis_to_euc_engine;
using E2S = euc_to_sjis_engine;
using S2J = sjis_to_jis_engine;
using E2J = euc_to_jis_engine;
using J2S = jis_to_sjis_engine;
using J2E = jis_to_euc_engine;
using J2I = jis_to_iso2022jp_engine;
using U2J = T2<U2E, E2J>; // Unicode reaches JIS through EUC-JP

// A column entry for a pair that one flavour does not list.
struct unlisted {};

template <class Request> constexpr bool marks_request = false;
template <class T> constexpr bool marks_request<create_binary_engine<T>> = true;
template <class T> constexpr bool marks_request<ignite_binary_translate<T>> = true;

// A further creating request needs its own specialisation here; otherwise run() would compile the
// ignite branch, which reads a source field the creating requests do not have.
template <class Request> constexpr bool create_request = false;
template <class T> constexpr bool create_request<create_engine<T>> = true;
template <class T> constexpr bool create_request<create_binary_engine<T>> = true;

// Carries out a request with the chain the tables pick for its flavour.
template <class Request> struct chain_runner {
    // A reference, so the runner must not outlive the request; dispatch keeps it as a local.
    const Request& request;
    typename Request::return_type result{};

    // Marked defaults to Plain, so an entry with one chain serves both flavours. run() is
    // instantiated for the chosen chain alone.
    template <class Plain, class Marked = Plain> bool pick() {
        return run<std::conditional_t<marks_request<Request>, Marked, Plain>>();
    }

    template <class Chain> bool run() {
        // This has to be if constexpr: unlisted has no ignite(), so the other branch would not
        // compile for it. result stays untouched and false sends dispatch to the default.
        if constexpr (std::is_same_v<Chain, unlisted>) {
            return false;
        } else {
            if constexpr (create_request<Request>)
                result = bbl_new_member<Chain>();
            else
                result = Chain::ignite(request.source);
            return true;
        }
    }
};

// Identifiers beyond the known ones must not form the key of another pair.
constexpr uint32_t pair_key(base_encoding from, base_encoding to) {
    // Identifiers 2 and 5 would give 0x0205, the reverse pair 0x0502. Without the range test,
    // source 2 with target 0x0105 would give 0x0305, the key of 3 and 5. ~0u equals no case label,
    // so such a request gets the default.
    return from <= DWORD && to <= DWORD ? from << 8 | to : ~0u;
}

// Bytes to bytes. Pairs among sjis, jis, euc and iso2022jp convert without passing through
// Unicode. Two equal encodings have no case, so the default passes them unchanged.
template <class Runner> bool pick_ss(uint32_t key, Runner& r) {
    switch (key) {
    case pair_key(ansi, utf8):
        // The plain flavour answers false and the default TB passes the bytes; the marked one
        // passes them too and adds the mark.
        return r.template pick<unlisted, T2<TB, EB>>();
    case pair_key(ansi, cross_WORD):
        // EW adds the mark to the wide text, so U2C writes it in the same byte order as the rest.
        return r.template pick<T2<A2U, U2C>, T3<A2U, EW, U2C>>();
    case pair_key(ansi, WORD):
        return r.template pick<T2<A2U, U2W>, T3<A2U, EW, U2W>>();

    case pair_key(sjis, ansi):
        return r.template pick<T2<S2U, U2A>>();
    case pair_key(sjis, jis):
        return r.template pick<S2J>();
    case pair_key(sjis, euc):
        return r.template pick<S2E>();
    case pair_key(sjis, iso2022jp):
        return r.template pick<T2<S2J, J2I>>();
    case pair_key(sjis, utf8):
        // For UTF-8 the mark is added to the finished bytes, after the encoder, not before it as
        // for the UTF-16 targets.
        return r.template pick<T2<S2U, U8E>, T3<S2U, U8E, EB>>();
    case pair_key(sjis, cross_WORD):
        return r.template pick<T2<S2U, U2C>, T3<S2U, EW, U2C>>();
    case pair_key(sjis, WORD):
        return r.template pick<T2<S2U, U2W>, T3<S2U, EW, U2W>>();

    case pair_key(jis, ansi):
        return r.template pick<T3<J2E, E2U, U2A>>();
    // jis and iso2022jp share a case: the reading engine follows the switches found in the text,
    // so one engine takes both.
    case pair_key(jis, sjis):
    case pair_key(iso2022jp, sjis):
        return r.template pick<J2S>();
    case pair_key(jis, euc):
    case pair_key(iso2022jp, euc):
        return r.template pick<J2E>();
    case pair_key(jis, iso2022jp):
        return r.template pick<J2I>();
    case pair_key(jis, utf8):
    case pair_key(iso2022jp, utf8):
        return r.template pick<T3<J2E, E2U, U8E>, T2<T3<J2E, E2U, U8E>, EB>>();
    case pair_key(jis, cross_WORD):
    case pair_key(iso2022jp, cross_WORD):
        return r.template pick<T3<J2E, E2U, U2C>, T2<T3<J2E, E2U, EW>, U2C>>();
    case pair_key(jis, WORD):
    case pair_key(iso2022jp, WORD):
        return r.template pick<T3<J2E, E2U, U2W>, T2<T3<J2E, E2U, EW>, U2W>>();

    case pair_key(euc, ansi):
        return r.template pick<T2<E2U, U2A>>();
    case pair_key(euc, sjis):
        return r.template pick<E2S>();
    case pair_key(euc, jis):
        return r.template pick<E2J>();
    case pair_key(euc, iso2022jp):
        return r.template pick<T2<E2J, J2I>>();
    case pair_key(euc, utf8):
        return r.template pick<T2<E2U, U8E>, T3<E2U, U8E, EB>>();
    case pair_key(euc, cross_WORD):
        return r.template pick<T2<E2U, U2C>, T3<E2U, EW, U2C>>();
    case pair_key(euc, WORD):
        return r.template pick<T2<E2U, U2W>, T3<E2U, EW, U2W>>();

    // A UTF-8 mark reaches the ansi encoder as U+FEFF, which it cannot write.
    case pair_key(utf8, ansi):
        return r.template pick<T2<U8D, U2A>>();
    case pair_key(utf8, sjis):
        // DB removes the mark from the bytes before decoding, whereas DW in the UTF-16 cases below
        // works on wide text after the decoder and so serves both byte orders.
        return r.template pick<T2<U8D, U2S>, T2<DB, T2<U8D, U2S>>>();
    case pair_key(utf8, jis):
        return r.template pick<T3<U8D, U2E, E2J>, T2<DB, T3<U8D, U2E, E2J>>>();
    case pair_key(utf8, euc):
        return r.template pick<T2<U8D, U2E>, T2<DB, T2<U8D, U2E>>>();
    case pair_key(utf8, iso2022jp):
        return r.template pick<T2<T3<U8D, U2E, E2J>, J2I>, T3<DB, T3<U8D, U2E, E2J>, J2I>>();
    case pair_key(utf8, cross_WORD):
        // Between two Unicode encodings both flavours use one chain, with no step that adds or
        // removes a mark.
        return r.template pick<T2<U8D, U2C>>();
    case pair_key(utf8, WORD):
        return r.template pick<T2<U8D, U2W>>();

    case pair_key(cross_WORD, ansi):
        return r.template pick<T2<C2U, U2A>, T3<C2U, DW, U2A>>();
    case pair_key(cross_WORD, sjis):
        return r.template pick<T2<C2U, U2S>, T3<C2U, DW, U2S>>();
    case pair_key(cross_WORD, jis):
        return r.template pick<T2<C2U, U2J>, T3<C2U, DW, U2J>>();
    case pair_key(cross_WORD, euc):
        return r.template pick<T2<C2U, U2E>, T3<C2U, DW, U2E>>();
    case pair_key(cross_WORD, iso2022jp):
        return r.template pick<T3<C2U, U2J, J2I>, T2<T3<C2U, DW, U2J>, J2I>>();
    case pair_key(cross_WORD, utf8):
        return r.template pick<T2<C2U, U8E>>();
    case pair_key(cross_WORD, WORD):
        return r.template pick<T2<C2U, U2W>>();

    case pair_key(WORD, ansi):
        return r.template pick<T2<W2U, U2A>, T3<W2U, DW, U2A>>();
    case pair_key(WORD, sjis):
        return r.template pick<T2<W2U, U2S>, T3<W2U, DW, U2S>>();
    case pair_key(WORD, jis):
        return r.template pick<T2<W2U, U2J>, T3<W2U, DW, U2J>>();
    case pair_key(WORD, euc):
        return r.template pick<T2<W2U, U2E>, T3<W2U, DW, U2E>>();
    case pair_key(WORD, iso2022jp):
        return r.template pick<T3<W2U, U2J, J2I>, T2<T3<W2U, DW, U2J>, J2I>>();
    case pair_key(WORD, utf8):
        return r.template pick<T2<W2U, U8E>>();
    case pair_key(WORD, cross_WORD):
        return r.template pick<T2<W2U, U2C>>();
    default:
        return false;
    }
}

// Bytes to wide text. The wide result counts as WORD, so chains stop at the decoder, or at EW when
// marked. Another target gets the default W2U, and so does WORD to WORD, for which that is the
// conversion.
template <class Runner> bool pick_sw(uint32_t key, Runner& r) {
    switch (key) {
    case pair_key(ansi, WORD):
        return r.template pick<A2U, T2<A2U, EW>>();
    case pair_key(sjis, WORD):
        return r.template pick<S2U, T2<S2U, EW>>();
    case pair_key(jis, WORD):
    case pair_key(iso2022jp, WORD):
        return r.template pick<T2<J2E, E2U>, T3<J2E, E2U, EW>>();
    case pair_key(euc, WORD):
        return r.template pick<E2U, T2<E2U, EW>>();
    case pair_key(utf8, WORD):
        return r.template pick<U8D>();
    case pair_key(cross_WORD, WORD):
        return r.template pick<C2U>();
    default:
        return false;
    }
}

// Wide text to bytes: the source counts as WORD and chains begin at the encoder. One chain per
// case is enough, since marked requests are not instantiated for this direction. Other pairs get
// the default U2W.
template <class Runner> bool pick_ws(uint32_t key, Runner& r) {
    switch (key) {
    case pair_key(WORD, ansi):
        return r.template pick<U2A>();
    case pair_key(WORD, sjis):
        return r.template pick<U2S>();
    case pair_key(WORD, jis):
        return r.template pick<U2J>();
    case pair_key(WORD, euc):
        return r.template pick<U2E>();
    case pair_key(WORD, iso2022jp):
        return r.template pick<T2<U2J, J2I>>();
    case pair_key(WORD, utf8):
        return r.template pick<U8E>();
    case pair_key(WORD, cross_WORD):
        return r.template pick<U2C>();
    default:
        return false;
    }
}

template <class Default, class Request, class Pick>
typename Request::return_type dispatch(const Request& request, Pick pick) {
    chain_runner<Request> runner{request};
    // The default ignores the flavour: a marked request that ends here gets no mark added or
    // removed.
    if (!pick(pair_key(request.from, request.to), runner)) runner.template run<Default>();
    // result is a member, so returning it without the move would copy it.
    return std::move(runner.result);
}

} // namespace

// The lambda is needed because a function template such as pick_ss cannot be passed for a deduced
// parameter.
template <class Request> typename Request::return_type call_method_ss(Request request) {
    return dispatch<TB>(request, [](uint32_t key, auto& r) { return pick_ss(key, r); });
}

template <class Request> typename Request::return_type call_method_sw(Request request) {
    return dispatch<W2U>(request, [](uint32_t key, auto& r) { return pick_sw(key, r); });
}

template <class Request> typename Request::return_type call_method_ws(Request request) {
    return dispatch<U2W>(request, [](uint32_t key, auto& r) { return pick_ws(key, r); });
}

// The header declares these templates without their bodies, so other sources can link just to the
// combinations instantiated here. A further request or translater type needs its own line.
template bbl_ss_translater call_method_ss(create_engine<bbl_ss_translater>);
template bbl_ss_translater call_method_ss(create_binary_engine<bbl_ss_translater>);
template byte_string call_method_ss(ignite_translate<bbl_ss_translater>);
template byte_string call_method_ss(ignite_binary_translate<bbl_ss_translater>);
template bbl_sw_translater call_method_sw(create_engine<bbl_sw_translater>);
template bbl_sw_translater call_method_sw(create_binary_engine<bbl_sw_translater>);
template wide_string call_method_sw(ignite_translate<bbl_sw_translater>);
template wide_string call_method_sw(ignite_binary_translate<bbl_sw_translater>);
template bbl_ws_translater call_method_ws(create_engine<bbl_ws_translater>);
template byte_string call_method_ws(ignite_translate<bbl_ws_translater>);

} // namespace babel
