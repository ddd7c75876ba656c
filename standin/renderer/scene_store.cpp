/*
 * Splits a received scene's bytes into pieces along the block tree that the .vsf reader built,
 * then keeps those pieces as the stored scene or merges them into it. Each child's piece runs from
 * its own start offset to the next child's offset, or to the end of the enclosing body, so a
 * group's pieces lie end to end in file order. take reads the pass flags breadth first. An update
 * is merged into a non-empty store by group and object name; any other transfer replaces the
 * store. text rebuilds the file from each piece's text, its children and its closing.
 */
#include "standin/renderer/scene_store.h"

#include <set>

namespace vistrel_standin {

namespace {

using vsf::Block;

// is_update masks out kLayerModeBit before comparing, so flags of 0x8000 and 0x8001 both count as
// an update, while 0x8002 does not.
constexpr std::uint32_t kUpdateFlags = 0x8000;
constexpr std::uint32_t kLayerModeBit = 1;

// The offset of each child of block, in file order.
std::vector<std::size_t> child_offsets(const Block& block) {
    // Offsets follow block.order, and each child's index selects an entry of the matching typed
    // vector, so every index must be valid for that vector.
    std::vector<std::size_t> offsets;
    offsets.reserve(block.order.size());
    for (const Block::Child& child : block.order) {
        switch (child.kind) {
            case Block::ChildKind::block:
                offsets.push_back(block.blocks[child.index].offset);
                break;
            case Block::ChildKind::param:
                offsets.push_back(block.params[child.index].offset);
                break;
            case Block::ChildKind::message:
                offsets.push_back(block.messages[child.index].offset);
                break;
        }
    }
    return offsets;
}

// Returns empty for a begin past the end or a reversed range; substr clamps an end past the size,
// so for 10 bytes, span(4, 20) gives the last 6.
std::string_view span(std::string_view bytes, std::size_t begin, std::size_t end) {
    if (begin > bytes.size() || end < begin) {
        return {};
    }
    return bytes.substr(begin, end - begin);
}

// The pieces of a block whose children end where `body_end` is (the "}" or the file's end).
ScenePiece pieces_of(std::string_view bytes, const Block& block, std::size_t body_begin,
                     std::size_t body_end, std::size_t piece_end) {
    ScenePiece piece;
    piece.kind = ScenePiece::Kind::group;
    piece.name = block.name();
    const std::vector<std::size_t> offsets = child_offsets(block);
    // A block with no children has a header that runs up to body_end.
    const std::size_t first = offsets.empty() ? body_end : offsets.front();
    piece.text = std::string(span(bytes, block.offset, first));
    // A block without a keyword, such as the root, starts its header at body_begin rather than
    // block.offset; take passes 0 for the root.
    if (block.keyword.empty()) {
        piece.text = std::string(span(bytes, body_begin, first));
    }
    // For an inner group this runs from its "}" up to the next sibling's offset; for the root,
    // body_end and piece_end are both the file size, so it is empty.
    piece.closing = std::string(span(bytes, body_end, piece_end));
    for (std::size_t i = 0; i < block.order.size(); ++i) {
        const std::size_t begin = offsets[i];
        const std::size_t end = i + 1 < offsets.size() ? offsets[i + 1] : body_end;
        const Block::Child& child = block.order[i];
        if (child.kind == Block::ChildKind::block) {
            const Block& inner = block.blocks[child.index];
            // Only non-definition groups with a recorded end (end > 0) are split further, and end
            // - 1 is taken as the "}" position. Any other group stays one text piece, which merge
            // treats like any other text.
            if (inner.keyword == "group" && !inner.definition && inner.end > 0) {
                piece.pieces.push_back(
                    pieces_of(bytes, inner, inner.body_begin, inner.end - 1, end));
                continue;
            }
            // Objects become named pieces because merge matches them by name within their group.
            if (inner.keyword == "object") {
                piece.pieces.push_back({ScenePiece::Kind::object,
                                        inner.name(),
                                        std::string(span(bytes, begin, end)),
                                        {},
                                        {}});
                continue;
            }
        }
        // Params, messages and other blocks stay unnamed text, so an update's copies simply
        // replace the stored ones.
        piece.pieces.push_back(
            {ScenePiece::Kind::text, {}, std::string(span(bytes, begin, end)), {}, {}});
    }
    return piece;
}

// Returns the first match only, so a later piece with the same kind and name is never found.
const ScenePiece* find_piece(const ScenePiece& group, ScenePiece::Kind kind,
                             const std::string& name) {
    for (const ScenePiece& piece : group.pieces) {
        if (piece.kind == kind && piece.name == name) {
            return &piece;
        }
    }
    return nullptr;
}

// The update's group, with the stored group's objects that the update does not carry kept and
// its groups merged the same way.
ScenePiece merge(const ScenePiece& stored, const ScenePiece& update) {
    // The merged group keeps the update's header and closing, and its children are rebuilt below.
    ScenePiece merged = update;
    merged.pieces.clear();
    std::set<std::string> carried;
    for (const ScenePiece& piece : update.pieces) {
        if (piece.kind == ScenePiece::Kind::object) {
            carried.insert(piece.name);
        }
    }
    // Pieces come in the update's order. A group also found in the stored scene is merged
    // recursively; text, objects and new groups are taken as they are, and stored groups the
    // update lacks are dropped.
    for (const ScenePiece& piece : update.pieces) {
        const ScenePiece* before = piece.kind == ScenePiece::Kind::group
                                       ? find_piece(stored, piece.kind, piece.name)
                                       : nullptr;
        merged.pieces.push_back(before ? merge(*before, piece) : piece);
    }
    // Stored objects the update does not carry go after all of the update's pieces: a stored group
    // {A, B} updated with {B'} becomes {B', A}.
    for (const ScenePiece& piece : stored.pieces) {
        if (piece.kind == ScenePiece::Kind::object && carried.count(piece.name) == 0) {
            merged.pieces.push_back(piece);
        }
    }
    return merged;
}

// Recurses once per level of group nesting.
void append_text(const ScenePiece& piece, std::string& out) {
    out += piece.text;
    for (const ScenePiece& inner : piece.pieces) {
        append_text(inner, out);
    }
    out += piece.closing;
}

}  // namespace

std::optional<std::uint32_t> pass_flags(const vsf::Document& document) {
    std::vector<const Block*> pending{&document.root};
    // Breadth first: the pass flags sit near the top, before any node's group.
    for (std::size_t next = 0; next < pending.size(); ++next) {
        // A block's params are checked before its child blocks are queued, so the shallowest
        // "flags" with a numeric value wins, and file order decides within one level.
        for (const vsf::Param& param : pending[next]->params) {
            const vsf::Value* value = param.value();
            if (param.name == "flags" && value && value->is_number()) {
                return static_cast<std::uint32_t>(value->number);
            }
        }
        for (const Block& block : pending[next]->blocks) {
            pending.push_back(&block);
        }
    }
    return std::nullopt;
}

bool is_update(std::uint32_t flags) {
    return (flags & ~kLayerModeBit) == kUpdateFlags;
}

void SceneStore::take(std::string_view bytes, const vsf::Document& document) {
    // The whole file becomes the root group, with body 0..size and an empty closing.
    ScenePiece incoming = pieces_of(bytes, document.root, 0, bytes.size(), bytes.size());
    const std::optional<std::uint32_t> flags = pass_flags(document);
    // With no flags, or with non-update flags, the transfer replaces the store; an update arriving
    // at an empty store is also taken whole.
    if (flags && is_update(*flags) && !empty()) {
        // The stored scene's header lines stay; the update's are those of an update.
        incoming.text = root_.text;
        root_ = merge(root_, incoming);
    } else {
        root_ = std::move(incoming);
    }
}

// The result is the concatenation of every piece's text, its children and its closing, in
// depth-first order.
std::string SceneStore::text() const {
    std::string out;
    append_text(root_, out);
    return out;
}

}  // namespace vistrel_standin
