"""Minimal SMTP and FTP servers for the mail tests, on 127.0.0.1 with Python's standard library.

    servers.py smtp OUT [--refuse ADDRESS]... [--auth]
    servers.py ftp ROOT

Each prints the port it listens on as its first line. The SMTP server writes every command it
receives to OUT/commands.log and each message's DATA to OUT/message-N.eml before it answers;
--refuse makes RCPT TO answer 550 for that address, --auth offers a login (but no STARTTLS).
The FTP server serves ROOT in passive mode (STOR, NLST of the current folder, DELE), writes every
command to ROOT/../ftp-commands.log, and offers no TLS.
"""

import os
import socket
import socketserver
import sys


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def log(path, line):
    with open(path, "ab") as f:
        f.write(line + b"\n")


class SmtpHandler(socketserver.StreamRequestHandler):
    def reply(self, text):
        self.wfile.write(text.encode() + b"\r\n")
        self.wfile.flush()

    def handle(self):
        opts = self.server.opts
        self.reply("220 test ESMTP")
        while True:
            line = self.rfile.readline()
            if not line:
                return
            line = line.rstrip(b"\r\n")
            log(opts["log"], line)
            verb = line.split(b" ", 1)[0].split(b":", 1)[0].upper()
            if verb in (b"EHLO", b"HELO"):
                if opts["auth"]:
                    self.reply("250-test")
                    self.reply("250 AUTH PLAIN LOGIN")
                else:
                    self.reply("250 test")
            elif verb == b"MAIL":
                self.reply("250 2.1.0 sender ok")
            elif verb == b"RCPT":
                address = line[line.index(b"<") + 1:line.index(b">")].decode().lower()
                if address in opts["refuse"]:
                    self.reply("550 5.1.1 <%s>: mailbox unavailable" % address)
                else:
                    self.reply("250 2.1.5 recipient ok")
            elif verb == b"DATA":
                self.reply("354 end with <CRLF>.<CRLF>")
                data = b""
                while True:
                    chunk = self.rfile.readline()
                    if not chunk or chunk == b".\r\n":
                        break
                    data += chunk
                opts["count"] += 1
                with open(os.path.join(opts["out"], "message-%d.eml" % opts["count"]), "wb") as f:
                    f.write(data)
                self.reply("250 2.0.0 queued")
            elif verb == b"QUIT":
                self.reply("221 bye")
                return
            else:
                self.reply("502 5.5.1 not implemented")


class FtpHandler(socketserver.StreamRequestHandler):
    def reply(self, text):
        self.wfile.write(text.encode() + b"\r\n")
        self.wfile.flush()

    def handle(self):
        root = self.server.opts["root"]
        cwd = root
        passive = None
        self.reply("220 test FTP")
        while True:
            line = self.rfile.readline()
            if not line:
                return
            line = line.rstrip(b"\r\n").decode("utf-8")
            log(self.server.opts["log"], line.encode())
            verb, _, arg = line.partition(" ")
            verb = verb.upper()
            if verb == "USER":
                self.reply("331 password please")
            elif verb == "PASS":
                self.reply("230 logged in")
            elif verb == "PWD":
                self.reply('257 "/"')
            elif verb == "CWD":
                target = os.path.join(cwd, arg)
                if os.path.isdir(target):
                    cwd = target
                    self.reply("250 ok")
                else:
                    self.reply("550 %s: no such folder" % arg)
            elif verb == "TYPE":
                self.reply("200 type set")
            elif verb in ("EPSV", "PASV"):
                passive = socket.socket()
                passive.bind(("127.0.0.1", 0))
                passive.listen(1)
                port = passive.getsockname()[1]
                if verb == "EPSV":
                    self.reply("229 Entering Extended Passive Mode (|||%d|)" % port)
                else:
                    self.reply("227 Entering Passive Mode (127,0,0,1,%d,%d)" % (port >> 8, port & 255))
            elif verb == "STOR":
                if passive is None:
                    self.reply("425 no data connection")
                    continue
                self.reply("150 send the data")
                conn, _ = passive.accept()
                with open(os.path.join(cwd, arg), "wb") as f:
                    while True:
                        chunk = conn.recv(65536)
                        if not chunk:
                            break
                        f.write(chunk)
                conn.close()
                passive.close()
                passive = None
                self.reply("226 stored")
            elif verb == "NLST":
                if passive is None:
                    self.reply("425 no data connection")
                    continue
                self.reply("150 here comes the listing")
                conn, _ = passive.accept()
                names = sorted(n for n in os.listdir(cwd) if os.path.isfile(os.path.join(cwd, n)))
                conn.sendall("".join(n + "\r\n" for n in names).encode("utf-8"))
                conn.close()
                passive.close()
                passive = None
                self.reply("226 listed")
            elif verb == "DELE":
                target = os.path.join(cwd, arg)
                if os.path.isfile(target):
                    os.remove(target)
                    self.reply("250 deleted")
                else:
                    self.reply("550 %s: no such file" % arg)
            elif verb == "QUIT":
                self.reply("221 bye")
                return
            else:
                self.reply("502 not implemented")


def main():
    mode, path = sys.argv[1], sys.argv[2]
    if mode == "smtp":
        refuse = [a.lower() for i, a in enumerate(sys.argv) if i > 0 and sys.argv[i - 1] == "--refuse"]
        opts = {"out": path, "log": os.path.join(path, "commands.log"), "refuse": refuse,
                "auth": "--auth" in sys.argv, "count": 0}
        server = Server(("127.0.0.1", 0), SmtpHandler)
    else:
        opts = {"root": path, "log": os.path.join(os.path.dirname(path.rstrip("/")), "ftp-commands.log")}
        server = Server(("127.0.0.1", 0), FtpHandler)
    server.opts = opts
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
