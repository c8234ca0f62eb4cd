#!/usr/bin/env python3
"""Writes the books tests' files: one passage in every encoding and format the reader takes,
short texts for the encoding guess, and damaged or hostile files. Usage:
make-fixtures.py OUTPUT-FOLDER PASSAGE-FILE. Python's own codecs and zipfile make them, apart
from the ICU, libzip and libxml2 that read them."""

import os
import struct
import sys
import unicodedata
import zipfile

out, passage_path = sys.argv[1], sys.argv[2]
os.makedirs(out, exist_ok=True)

passage = open(passage_path, encoding="utf-8").read().strip()
# Two paragraphs, so that every format shows it keeps them: cut after the first sentence.
cut = passage.index(".\u200f ") + 2
first, second = passage[:cut], passage[cut + 1:]
TITLE = "صحبة الكتاب"


def write(name, data):
    with open(os.path.join(out, name), "wb") as file:
        file.write(data)


def shaped_forms():
    """For each plain Arabic letter, its presentation forms, isolated first."""
    forms = {}
    for code in list(range(0xFE70, 0xFEFF)) + list(range(0xFB50, 0xFE00)):
        character = chr(code)
        plain = unicodedata.normalize("NFKC", character)
        if len(plain) == 1:
            name = unicodedata.name(character, "")
            forms.setdefault(plain, []).append((0 if "ISOLATED" in name else 1, character))
    return {plain: [character for _, character in sorted(found)] for plain, found in forms.items()}


FORMS = shaped_forms()


def encode(text, codec):
    """The text in a code page, and the text that code page holds of it: a letter it lacks
    goes in a presentation form it has (IBM864 keeps only shaped letters), a character it
    cannot hold at all (the Right-to-Left Mark) is left out, an Arabic comma it lacks becomes
    a Latin one."""
    data = bytearray()
    held = []
    for character in text:
        for candidate in [character] + FORMS.get(character, []) + ([","] if character == "،" else []):
            try:
                data += candidate.encode(codec)
                held.append(unicodedata.normalize("NFKC", candidate) if candidate != character else character)
                break
            except UnicodeEncodeError:
                continue
    return bytes(data), "".join(held)


crlf = first + "\r\n" + second
lf = first + "\n" + second

# Unicode, with and without marks; the expected text is the passage whole.
write("passage.utf8.txt", lf.encode("utf-8"))
write("passage.utf8-bom.txt", b"\xef\xbb\xbf" + crlf.encode("utf-8"))
write("passage.utf16le.txt", b"\xff\xfe" + crlf.encode("utf-16-le"))
write("passage.utf16be.txt", b"\xfe\xff" + crlf.encode("utf-16-be"))
write("passage.utf16le-unmarked.txt", crlf.encode("utf-16-le"))
write("passage.utf16be-unmarked.txt", crlf.encode("utf-16-be"))
write("passage.utf32le.txt", b"\xff\xfe\x00\x00" + crlf.encode("utf-32-le"))
write("passage.utf32be.txt", b"\x00\x00\xfe\xff" + crlf.encode("utf-32-be"))
write("expected.txt", crlf.encode("utf-8"))

for codec, name in [("cp1256", "windows-1256"), ("iso8859_6", "iso-8859-6"), ("cp864", "ibm864"), ("cp720", "ibm720")]:
    data, held = encode(crlf, codec)
    write(f"passage.{name}.txt", data)
    write(f"expected.{name}.txt", held.encode("utf-8"))

# The same text as its presentation forms, in UTF-8: it reads as the plain letters.
write("passage.shaped.txt", "".join((FORMS.get(c) or [c])[0] for c in crlf).encode("utf-8"))


def html_page(charset, body_extra=""):
    return (f'<!DOCTYPE html>\n<html lang="ar" dir="rtl"><head><meta charset="{charset}">'
            f"<title>{TITLE}</title><style>p {{ color: red; }}</style><script>var x = 'لا';</script></head>\n"
            f"<body><nav><ol><li>فهرس</li></ol></nav>\n<p>{first}</p>\n<p>\n  {second}"
            f'{body_extra}</p></body></html>\n')


write("passage.html", html_page("utf-8").encode("utf-8"))
write("passage.windows-1256.html", html_page("windows-1256").encode("cp1256"))
write("passage.undeclared-1256.htm", html_page("").replace('<meta charset="">', "").encode("cp1256"))
xhtml = ('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE html>\n'
         '<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops">'
         f"<head><title>{TITLE}</title></head><body><section>"
         f'<p>{first}<a epub:type="noteref" href="#n1">1</a></p><p>{second}</p>'
         '<aside epub:type="footnote" id="n1"><p>حاشية لا تقرأ</p></aside></section></body></html>')
write("passage.xhtml", xhtml.encode("utf-8"))


def epub(name, version, extra_entries=(), page=xhtml, stored_mimetype=True):
    with zipfile.ZipFile(os.path.join(out, name), "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(zipfile.ZipInfo("mimetype"), "application/epub+zip", compress_type=zipfile.ZIP_STORED)
        archive.writestr("META-INF/container.xml",
                         '<?xml version="1.0"?><container version="1.0" '
                         'xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles>'
                         '<rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/>'
                         "</rootfiles></container>")
        notes = ('<html xmlns="http://www.w3.org/1999/xhtml"><body><p>ملاحظات في آخر الكتاب</p></body></html>')
        cover = '<html xmlns="http://www.w3.org/1999/xhtml"><body><p>الغلاف</p></body></html>'
        archive.writestr("OEBPS/content.opf",
                         f'<?xml version="1.0" encoding="UTF-8"?><package xmlns="http://www.idpf.org/2007/opf" '
                         f'version="{version}" unique-identifier="id"><metadata '
                         f'xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:identifier id="id">x</dc:identifier>'
                         f"<dc:title>{TITLE}</dc:title><dc:language>ar</dc:language></metadata><manifest>"
                         '<item id="cover" href="Text/cover%20page.xhtml" media-type="application/xhtml+xml"/>'
                         '<item id="two" href="Text/two.xhtml" media-type="application/xhtml+xml"/>'
                         '<item id="notes" href="Text/notes.xhtml" media-type="application/xhtml+xml"/>'
                         '<item id="css" href="style.css" media-type="text/css"/>'
                         '</manifest><spine><itemref idref="cover"/><itemref idref="two"/>'
                         '<itemref idref="notes" linear="no"/></spine></package>')
        archive.writestr("OEBPS/Text/cover page.xhtml", cover)
        archive.writestr("OEBPS/Text/two.xhtml", page)
        archive.writestr("OEBPS/Text/notes.xhtml", notes)
        archive.writestr("OEBPS/style.css", "p { margin: 0 }")
        for entry, content in extra_entries:
            archive.writestr(entry, content)


epub("passage.epub3.epub", "3.0")
epub("passage.epub2.epub", "2.0")
write("expected.epub.txt", ("الغلاف\r\n" + crlf).encode("utf-8"))

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"


def docx(name, types=None):
    with zipfile.ZipFile(os.path.join(out, name), "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("[Content_Types].xml", types or (
            '<?xml version="1.0" encoding="UTF-8"?><Types '
            'xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-'
            'officedocument.wordprocessingml.document.main+xml"/></Types>'))
        half = len(first) // 2
        archive.writestr("word/document.xml",
                         f'<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="{W}"><w:body>'
                         f'<w:p><w:pPr><w:bidi/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>{first[:half]}</w:t></w:r>'
                         f'<w:r><w:t xml:space="preserve">{first[half:]}</w:t></w:r>'
                         '<w:r><w:footnoteReference w:id="1"/></w:r>'
                         '<w:del><w:r><w:delText>نص محذوف</w:delText></w:r></w:del></w:p>'
                         f'<w:p><w:r><w:instrText>PAGE</w:instrText><w:t>{second}</w:t></w:r></w:p>'
                         '<w:sectPr/></w:body></w:document>')
        archive.writestr("word/footnotes.xml",
                         f'<w:footnotes xmlns:w="{W}"><w:footnote w:id="1"><w:p><w:r><w:t>حاشية</w:t></w:r>'
                         "</w:p></w:footnote></w:footnotes>")
        archive.writestr("docProps/core.xml",
                         '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/'
                         'core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/">'
                         f"<dc:title>{TITLE}</dc:title></cp:coreProperties>")


docx("passage.docx")

TEXT_NS = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
OFFICE_NS = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"


def odt(name, mimetype="application/vnd.oasis.opendocument.text", manifest_extra=""):
    with zipfile.ZipFile(os.path.join(out, name), "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(zipfile.ZipInfo("mimetype"), mimetype, compress_type=zipfile.ZIP_STORED)
        archive.writestr("META-INF/manifest.xml",
                         '<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">'
                         '<manifest:file-entry manifest:full-path="/" manifest:media-type="' + mimetype + '"/>'
                         '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml">'
                         + manifest_extra + "</manifest:file-entry></manifest:manifest>")
        words = first.split(" ")
        archive.writestr("content.xml",
                         f'<?xml version="1.0" encoding="UTF-8"?><office:document-content xmlns:office="{OFFICE_NS}" '
                         f'xmlns:text="{TEXT_NS}"><office:body><office:text><text:sequence-decls/>'
                         f'<text:p>{words[0]}<text:s/><text:span>{" ".join(words[1:])}</text:span>'
                         '<text:note text:note-class="footnote"><text:note-citation>1</text:note-citation>'
                         "<text:note-body><text:p>حاشية</text:p></text:note-body></text:note></text:p>"
                         f"<text:h>{second}</text:h></office:text></office:body></office:document-content>")
        archive.writestr("meta.xml",
                         f'<office:document-meta xmlns:office="{OFFICE_NS}" xmlns:dc="http://purl.org/dc/elements/1.1/">'
                         f"<office:meta><dc:title>{TITLE}</dc:title></office:meta></office:document-meta>")


odt("passage.odt")

# The encoding guess: short texts, mixed Arabic and Latin, digits alone.
guesses = {
    "short-1256": ("cp1256", "كتاب"),
    "greeting-1256": ("cp1256", "السلام عليكم"),
    "greeting-iso8859-6": ("iso8859_6", "السلام عليكم"),
    "sentence-ibm864": ("cp864", "والقراءة لا تزيد معلوماتنا فحسب"),
    "sentence-ibm720": ("cp720", "والقراءة لا تزيد معلوماتنا فحسب"),
    "mixed-1256": ("cp1256", "Lamha لمحة: a speed-reading trainer للقراءة السريعة, version 1.0"),
    "mixed-iso8859-6": ("iso8859_6", "Lamha لمحة: a speed-reading trainer للقراءة السريعة, version 1.0"),
    "digits": ("ascii", "1234567890 2026 42"),
    "latin-only": ("ascii", "Plain ASCII text is UTF-8 as well."),
}
for name, (codec, text) in guesses.items():
    write(f"guess.{name}.txt", encode(text, codec)[0] if codec != "ascii" else text.encode("ascii"))
write("guess.passage-1256-also-latin1.txt", encode(passage, "cp1256")[0])
write("guess.passage-iso8859-6.txt", encode(passage, "iso8859_6")[0])
write("guess.passage-ibm864.txt", encode(passage, "cp864")[0])
write("guess.passage-ibm720.txt", encode(passage, "cp720")[0])



def shaped(text, codec):
    """The text as a DOS program stored it in a code page of shaped letters: each letter in the
    form its place in the word gives it (or the nearest form the code page has)."""
    right_joining = set("اأإآدذرزوؤةىء")

    def is_letter(character):
        return "\u0621" <= character <= "\u064a"

    out_bytes = bytearray()
    for index, character in enumerate(text):
        if not is_letter(character):
            out_bytes += encode(character, codec)[0]
            continue
        before = text[index - 1] if index > 0 else ""
        after = text[index + 1] if index + 1 < len(text) else ""
        joins_before = is_letter(before) and before not in right_joining
        joins_after = character not in right_joining and is_letter(after)
        form = {(True, True): "MEDIAL", (True, False): "FINAL", (False, True): "INITIAL"}.get(
            (joins_before, joins_after), "ISOLATED")
        fallbacks = {"MEDIAL": ["MEDIAL", "INITIAL"], "FINAL": ["FINAL", "ISOLATED"],
                     "INITIAL": ["INITIAL", "MEDIAL"], "ISOLATED": ["ISOLATED", "FINAL"]}[form]
        letter = unicodedata.name(character)
        for wanted in fallbacks:
            try:
                out_bytes += unicodedata.lookup(f"{letter} {wanted} FORM").encode(codec)
                break
            except (KeyError, UnicodeEncodeError):
                continue
        else:
            out_bytes += encode(character, codec)[0]
    return bytes(out_bytes)


write("guess.passage-ibm864-shaped.txt", shaped(passage, "cp864"))
write("guess.sentence-ibm864-shaped.txt", shaped("والقراءة لا تزيد معلوماتنا فحسب", "cp864"))
write("guess.sentence-iso8859-6.txt", encode("والقراءة لا تزيد معلوماتنا فحسب", "iso8859_6")[0])

# Files that are no book, or hostile ones.
write("bad.pdf", b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\n")
write("bad.png", b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR" + bytes(32))
write("bad.binary.txt", bytes(range(256)) * 8)
write("bad.controls.txt", b"\x01\x02\x03\x04\x05\x06\x07\x08\x0e\x0f" * 50 + "كتاب".encode("utf-8"))
write("bad.spaces.txt", b" \r\n  \r\n\n")
with zipfile.ZipFile(os.path.join(out, "bad.xlsx"), "w") as archive:
    archive.writestr("[Content_Types].xml",
                     '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Override '
                     'PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.'
                     'spreadsheetml.sheet.main+xml"/></Types>')
    archive.writestr("xl/workbook.xml", "<workbook/>")
odt("bad.ods", mimetype="application/vnd.oasis.opendocument.spreadsheet")
with zipfile.ZipFile(os.path.join(out, "bad.plain.zip"), "w") as archive:
    archive.writestr("readme.txt", "hello")
epub_bytes = open(os.path.join(out, "passage.epub3.epub"), "rb").read()
write("bad.truncated.epub", epub_bytes[: len(epub_bytes) // 2])
write("bad.not-a-zip.epub", b"PK\x03\x04" + bytes(100))
epub("bad.encryption.epub", "3.0", [("META-INF/encryption.xml",
     '<encryption xmlns="urn:oasis:names:tc:opendocument:xmlns:container" '
     'xmlns:enc="http://www.w3.org/2001/04/xmlenc#"><enc:EncryptedData><enc:EncryptionMethod '
     'Algorithm="http://www.w3.org/2001/04/xmlenc#aes128-cbc"/><enc:CipherData><enc:CipherReference '
     'URI="OEBPS/Text/two.xhtml"/></enc:CipherData></enc:EncryptedData></encryption>')])
epub("passage.obfuscated-fonts.epub", "3.0", [("META-INF/encryption.xml",
     '<encryption xmlns="urn:oasis:names:tc:opendocument:xmlns:container" '
     'xmlns:enc="http://www.w3.org/2001/04/xmlenc#"><enc:EncryptedData><enc:EncryptionMethod '
     'Algorithm="http://www.idpf.org/2008/embedding"/><enc:CipherData><enc:CipherReference '
     'URI="OEBPS/font.otf"/></enc:CipherData></enc:EncryptedData></encryption>')])
epub("bad.rights.epub", "3.0", [("META-INF/rights.xml", "<rights/>")])
odt("bad.encrypted.odt", manifest_extra='<manifest:encryption-data manifest:checksum="x"/>')

laughs = ('<?xml version="1.0"?>\n<!DOCTYPE html [\n<!ENTITY lol "lol">\n'
          + "".join(f'<!ENTITY lol{n} "{("&lol%s;" % (n - 1 if n > 1 else "")) * 10}">\n' for n in range(1, 10))
          + ']>\n<html xmlns="http://www.w3.org/1999/xhtml"><body><p>&lol9;</p></body></html>')
epub("bad.laughs.epub", "3.0", page=laughs)
write("bad.laughs.xhtml", laughs.encode("utf-8"))
# The same as HTML without the XML declaration: it goes to the HTML parser alone.
write("bad.laughs.html", laughs.split("\n", 1)[1].encode("utf-8"))
external = ('<?xml version="1.0"?>\n<!DOCTYPE html [<!ENTITY secret SYSTEM "file:///etc/passwd">]>\n'
            '<html xmlns="http://www.w3.org/1999/xhtml"><body><p>&secret;</p></body></html>')
epub("bad.external-entity.epub", "3.0", page=external)
external_dtd = ('<?xml version="1.0"?>\n<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" '
                '"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">\n<html xmlns="http://www.w3.org/1999/xhtml">'
                f"<body><p>{first}&nbsp;</p><p>{second}</p></body></html>")
epub("passage.external-dtd.epub", "3.0", page=external_dtd)

# A zip entry whose central directory says it unpacks to 1 GiB, and one that truly unpacks to
# 300 MiB of zeros (a few hundred KiB packed).
with zipfile.ZipFile(os.path.join(out, "bad.declared-huge.docx"), "w", zipfile.ZIP_DEFLATED) as archive:
    archive.writestr("[Content_Types].xml", open(os.path.join(out, "passage.docx"), "rb").read()[:0] or
                     '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Override '
                     'PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.'
                     'wordprocessingml.document.main+xml"/></Types>')
    archive.writestr("word/document.xml", "<w:document/>")
data = bytearray(open(os.path.join(out, "bad.declared-huge.docx"), "rb").read())
central = data.rfind(b"PK\x01\x02")  # the last entry's directory record: word/document.xml
struct.pack_into("<I", data, central + 24, 1 << 30)
write("bad.declared-huge.docx", bytes(data))
with zipfile.ZipFile(os.path.join(out, "bad.bomb.docx"), "w", zipfile.ZIP_DEFLATED, compresslevel=1) as archive:
    archive.writestr("[Content_Types].xml",
                     '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Override '
                     'PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.'
                     'wordprocessingml.document.main+xml"/></Types>')
    with archive.open("word/document.xml", "w", force_zip64=True) as entry:
        zeros = bytes(1 << 20)
        for _ in range(300):
            entry.write(zeros)

# An entry that unpacks to 2 MiB where both its headers say 1,000 bytes.
with zipfile.ZipFile(os.path.join(out, "bad.understated.docx"), "w", zipfile.ZIP_DEFLATED) as archive:
    archive.writestr("[Content_Types].xml",
                     '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Override '
                     'PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.'
                     'wordprocessingml.document.main+xml"/></Types>')
    archive.writestr("word/document.xml", f'<w:document xmlns:w="{W}"><w:body><w:p><w:r><w:t>'
                     + "ا " * (1 << 20) + "</w:t></w:r></w:p></w:body></w:document>")
data = bytearray(open(os.path.join(out, "bad.understated.docx"), "rb").read())
struct.pack_into("<I", data, data.rfind(b"PK\x03\x04") + 22, 1000)
struct.pack_into("<I", data, data.rfind(b"PK\x01\x02") + 24, 1000)
write("bad.understated.docx", bytes(data))

# An entry under a password: the encryption flag set in both its headers.
data = bytearray(open(os.path.join(out, "passage.docx"), "rb").read())
for signature, flag_offset in ((b"PK\x03\x04", 6), (b"PK\x01\x02", 8)):
    position = data.find(signature)
    while position >= 0:
        data[position + flag_offset] |= 1
        position = data.find(signature, position + 4)
write("bad.zip-encrypted.docx", bytes(data))

# A Word document saved with a password: an OLE compound file holding EncryptionInfo and
# EncryptedPackage streams.
ole = bytearray(b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(504))
directory = bytearray(512)
for index, stream in enumerate(["Root Entry", "EncryptionInfo", "EncryptedPackage"]):
    encoded = stream.encode("utf-16-le")
    directory[index * 128: index * 128 + len(encoded)] = encoded
write("bad.password.docx", bytes(ole + directory))
write("bad.old-word.doc", bytes(ole + bytes(512)))
