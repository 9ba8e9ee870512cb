"""A real SMTP server on the loopback interface for the mail tests (aiosmtpd).

Usage: loopback_smtp_server.py MODE CERT KEY OUTDIR [refuse]
  MODE    starttls (plain connection, STARTTLS required before AUTH) or tls (TLS from the start)
  refuse  answer every message with 554 after reading it
The user name and password it accepts come from SMTP_TEST_USER / SMTP_TEST_PASSWORD. Each accepted message
is written to OUTDIR as <n>.eml with <n>.json beside it (envelope, login, whether TLS was on). The chosen
port is printed on one line once the server listens; the server runs until its standard input closes.
"""

import json
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

mode, cert, key, outdir = sys.argv[1:5]
refuse = len(sys.argv) > 5 and sys.argv[5] == "refuse"
user = os.environ["SMTP_TEST_USER"].encode()
password = os.environ["SMTP_TEST_PASSWORD"].encode()


def authenticate(server, session, envelope, mechanism, auth_data):
    if isinstance(auth_data, LoginPassword) and auth_data.login == user and auth_data.password == password:
        return AuthResult(success=True)
    return AuthResult(success=False, handled=False)


class Handler:
    count = 0

    async def handle_DATA(self, server, session, envelope):
        if refuse:
            return "554 5.7.1 Message refused"
        Handler.count += 1
        base = os.path.join(outdir, str(Handler.count))
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".json", "w") as f:
            json.dump({
                "mail_from": envelope.mail_from,
                "rcpt_tos": envelope.rcpt_tos,
                "authenticated": bool(session.authenticated),
                "tls": mode == "tls" or session.ssl is not None,
            }, f)
        return "250 2.0.0 Message accepted"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)
port = free_port()
options = dict(hostname="127.0.0.1", port=port, authenticator=authenticate, auth_required=True)
if mode == "tls":
    controller = Controller(Handler(), ssl_context=context, server_hostname="localhost",
                            auth_require_tls=False, **options)
else:
    controller = Controller(Handler(), tls_context=context, require_starttls=True, **options)
controller.start()
print(port, flush=True)
sys.stdin.read()
controller.stop()
