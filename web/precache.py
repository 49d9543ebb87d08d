"""Writes SITE/precache.js: every file of the site for the service worker to
keep, and a version from their contents, so that a new build replaces the
old cache at the next visit.  python3 web/precache.py SITE"""
import hashlib
import json
import pathlib
import sys
import urllib.parse

site = pathlib.Path(sys.argv[1])
own = ("sw.js", "precache.js")
files = sorted(p for p in site.rglob("*") if p.is_file() and p.name not in own)
digest = hashlib.sha256()
for path in files:
    digest.update(path.relative_to(site).as_posix().encode() + b"\0" + path.read_bytes())
urls = ["./"] + [urllib.parse.quote(p.relative_to(site).as_posix()) for p in files]
listing = json.dumps({"version": digest.hexdigest()[:16], "files": urls}, indent=1)
(site / "precache.js").write_text(
    "// Written by scripts/web.sh: what the service worker keeps.\n"
    f"self.precache = {listing};\n", encoding="utf-8")
