"""Writes a small hybrid catalogue file ("./hybrids/hybrids.hydb") for the
end-to-end tests: the header's four tables (crops, companies, hybrids,
crop aliases), the hybrids' company lists, each crop's search tree over
its hybrids' name words, then the NUL-terminated texts. Every reference is
a little-endian offset relative to its own field."""
import struct


def _words(text):
    kept = "".join(c.lower() for c in text if c == " " or (c.isascii() and c.isalnum()))
    return kept.split()


class _Bytes:
    def __init__(self, size):
        self.data = bytearray(size)

    def u32(self, at, value):
        struct.pack_into("<I", self.data, at, value & 0xFFFFFFFF)

    def offset(self, field, target):
        struct.pack_into("<i", self.data, field, target - field)

    def table(self, field, count, first):
        self.u32(field, count)
        self.offset(field + 4, first)

    def text(self, field, text):
        self.offset(field, len(self.data))
        self.data += text.encode("utf-8") + b"\0"

    def put(self, at, data):
        self.data[at:at + len(data)] = data


def _tree(names):
    """A node is [children by letter, postings]."""
    root = [{}, []]
    for position, name in names:
        for word in _words(name):
            node = root
            for letter in word:
                node = node[0].setdefault(letter, [{}, []])
                if not node[1] or node[1][-1] != position:
                    node[1].append(position)
    return root


def _node_bytes(node):
    children = sorted(node[0].items())
    postings = node[1]
    subtrees = [_node_bytes(child) for _, child in children]
    listed = 8 + 8 * len(children)
    out = _Bytes(listed + 4 * len(postings) + sum(len(tree) for tree in subtrees))
    out.u32(0, len(children) | len(postings) << 8)
    if postings:
        out.offset(4, listed)
    at = listed
    for posting in postings:
        out.u32(at, posting)
        at += 4
    for edge, ((letter, _), tree) in enumerate(zip(children, subtrees)):
        out.u32(8 + 8 * edge, ord(letter))
        out.offset(8 + 8 * edge + 4, at)
        out.put(at, tree)
        at += len(tree)
    return bytes(out.data)


def catalogue_bytes(crops, companies, hybrids):
    """crops: [(id, name)]; companies: [(id, name)]; hybrids: [(id, name,
    crop position, [company positions])]."""
    crop_at = 32
    company_at = crop_at + 12 * len(crops)
    hybrid_at = company_at + 8 * len(companies)
    alias_at = hybrid_at + 20 * len(hybrids)
    lists_at = alias_at
    end = lists_at + sum(4 * len(h[3]) for h in hybrids)
    trees, roots = [], []
    for crop in range(len(crops)):
        trees.append(_node_bytes(_tree([(i, h[1]) for i, h in enumerate(hybrids) if h[2] == crop])))
        roots.append(end)
        end += len(trees[-1])
    out = _Bytes(end)
    for root, tree in zip(roots, trees):
        out.put(root, tree)
    out.table(0, len(crops), crop_at)
    out.table(8, len(companies), company_at)
    out.table(16, len(hybrids), hybrid_at)
    out.table(24, 0, alias_at)
    for i, (crop_id, name) in enumerate(crops):
        record = crop_at + 12 * i
        out.u32(record, crop_id)
        out.text(record + 4, name)
        out.offset(record + 8, roots[i])
    for i, (company_id, name) in enumerate(companies):
        out.u32(company_at + 8 * i, company_id)
        out.text(company_at + 8 * i + 4, name)
    listed = lists_at
    for i, (hybrid_id, name, crop, entries) in enumerate(hybrids):
        record = hybrid_at + 20 * i
        out.u32(record, hybrid_id)
        out.text(record + 4, name)
        out.offset(record + 8, crop_at + 12 * crop)
        out.table(record + 12, len(entries), listed)
        for entry in entries:
            out.u32(listed, entry)
            listed += 4
    return bytes(out.data)
