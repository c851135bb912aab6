-- Protection of personal values on PostgreSQL: the twin of platform/db/PersonalData.cpp.
-- The key (encKey || macKey, hex) is the server's own in ZZ_PD_KEY, readable only by the owner of
-- these functions; a database without it takes the key a connection with a KeyFile puts into the
-- session setting insa.pdkey when it opens. pgcrypto lives in schema public, which every
-- connection has on its search path. The functions that the program calls run as their owner
-- (security definers with the search path of their creation); the inner ones are not granted
-- to the users of the program.

-- encKey || macKey; raises ORA-20950 when neither the server nor the connection has a key. The
-- server's key comes first, so that a session cannot have values protected under a key of its own.
CREATE OR REPLACE FUNCTION insa_pd_key() RETURNS bytea
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  k text;
BEGIN
  SELECT KEY_HEX INTO k FROM ZZ_PD_KEY WHERE ID = 1;
  IF k IS NULL THEN
    k := current_setting('insa.pdkey', true);
  END IF;
  IF k IS NULL OR length(k) <> 128 THEN
    RAISE EXCEPTION 'ORA-20950: personal data cannot be protected or read: no key file is configured for this connection';
  END IF;
  RETURN decode(k, 'hex');
END
$$;

-- PKCS#7 padding of a value to whole AES blocks, and its removal (NULL when the padding is not
-- one: a damaged text or another key), shared by the protect and reveal functions.
CREATE OR REPLACE FUNCTION insa_pd_pad(plain bytea) RETURNS bytea
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT plain || decode(repeat(lpad(to_hex(16 - length(plain) % 16), 2, '0'), 16 - length(plain) % 16), 'hex')
$$;

CREATE OR REPLACE FUNCTION insa_pd_unpad(padded bytea) RETURNS bytea
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE WHEN length(padded) > 0 AND get_byte(padded, length(padded) - 1) BETWEEN 1 AND 16
              THEN substring(padded FROM 1 FOR length(padded) - get_byte(padded, length(padded) - 1)) END
$$;

CREATE OR REPLACE FUNCTION insa_pd_protect(v text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  k bytea;
  plain bytea;
  iv bytea;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  k := insa_pd_key();
  plain := convert_to(v, 'UTF8');
  iv := substring(hmac(plain, substring(k FROM 33 FOR 32), 'sha256') FROM 1 FOR 16);
  RETURN 'P1$' || replace(encode(iv || encrypt_iv(insa_pd_pad(plain), substring(k FROM 1 FOR 32), iv, 'aes-cbc/pad:none'),
                                 'base64'), E'\n', '');
END
$$;

-- The key that authenticates the random-IV texts, apart from the one whose HMAC is the
-- deterministic texts' IV.
CREATE OR REPLACE FUNCTION insa_pd_tag_key(k bytea) RETURNS bytea
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT hmac(convert_to('insa personal data tag', 'UTF8'), substring(k FROM 33 FOR 32), 'sha256')
$$;

-- The key that binds a random IV to the user who had the value protected, apart from the others.
CREATE OR REPLACE FUNCTION insa_pd_writer_key(k bytea) RETURNS bytea
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT hmac(convert_to('insa personal data writer', 'UTF8'), substring(k FROM 33 FOR 32), 'sha256')
$$;

-- The second half of a random IV whose first half is r: it binds the text to the employee number
-- of the user's role that had it protected (insa_pd_sealed_by).
CREATE OR REPLACE FUNCTION insa_pd_writer_mark(k bytea, r bytea, emp text) RETURNS bytea
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT substring(hmac(r || convert_to(emp, 'UTF8'), insa_pd_writer_key(k), 'sha256') FROM 1 FOR 8)
$$;

-- A protected text under a random IV ("P2$" + base64(iv || AES-256-CBC || 12-byte tag): at most 16
-- characters longer than the deterministic text, so that it fits the protected columns), so that
-- the same value never gives the same text twice: what a user's role outside HR writes (see
-- insa_pd_seal). The IV is 8 random bytes and a mark of the signed-in user (8 random bytes more
-- for a role that is no user's), by which the personnel master knows a value its user entered
-- himself from one he copied.
CREATE OR REPLACE FUNCTION insa_pd_protect_random(v text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  k bytea;
  me text := insa_session_emp_no();
  r bytea := gen_random_bytes(8);
  iv bytea;
  ct bytea;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  k := insa_pd_key();
  iv := r || CASE WHEN me IS NULL THEN gen_random_bytes(8) ELSE insa_pd_writer_mark(k, r, me) END;
  ct := encrypt_iv(insa_pd_pad(convert_to(v, 'UTF8')), substring(k FROM 1 FOR 32), iv, 'aes-cbc/pad:none');
  RETURN 'P2$' || replace(encode(iv || ct || substring(hmac(iv || ct, insa_pd_tag_key(k), 'sha256') FROM 1 FOR 12),
                                 'base64'), E'\n', '');
END
$$;

-- Whether a stored text is an authentic random-IV text that the user emp had protected himself.
CREATE OR REPLACE FUNCTION insa_pd_sealed_by(s text, emp text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  k bytea;
  raw bytea;
BEGIN
  IF s IS NULL OR emp IS NULL OR left(s, 3) <> 'P2$'
     OR substr(s, 4) !~ '^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$' THEN
    RETURN false;
  END IF;
  k := insa_pd_key();
  raw := decode(substr(s, 4), 'base64');
  RETURN length(raw) >= 44 AND (length(raw) - 12) % 16 = 0
     AND substring(hmac(substring(raw FROM 1 FOR length(raw) - 12), insa_pd_tag_key(k), 'sha256') FROM 1 FOR 12)
         = substring(raw FROM length(raw) - 11)
     AND substring(raw FROM 9 FOR 8) = insa_pd_writer_mark(k, substring(raw FROM 1 FOR 8), emp);
END
$$;

-- The readable value; a stored text that fails authentication reads as NULL and, unless quiet
-- (the blind indexes), raises a warning (without the value) and counts in the session setting
-- insa.pdfail. (One function for both: every call of a function with a fixed search path costs
-- as much as the padding's removal.)
DROP FUNCTION IF EXISTS insa_pd_open(text);
DROP FUNCTION IF EXISTS insa_pd_reveal(text);
CREATE OR REPLACE FUNCTION insa_pd_reveal(s text, quiet boolean DEFAULT false) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  k bytea;
  raw bytea;
  iv bytea;
  plain bytea;
BEGIN
  IF s IS NULL THEN
    RETURN NULL;
  END IF;
  k := insa_pd_key();
  -- Under a random IV: the tag over iv || ciphertext first.
  IF left(s, 3) = 'P2$' AND substr(s, 4) ~ '^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$' THEN
    raw := decode(substr(s, 4), 'base64');
    IF length(raw) >= 44 AND (length(raw) - 12) % 16 = 0
       AND substring(hmac(substring(raw FROM 1 FOR length(raw) - 12), insa_pd_tag_key(k), 'sha256') FROM 1 FOR 12)
           = substring(raw FROM length(raw) - 11) THEN
      iv := substring(raw FROM 1 FOR 16);
      plain := insa_pd_unpad(decrypt_iv(substring(raw FROM 17 FOR length(raw) - 28), substring(k FROM 1 FOR 32), iv,
                                        'aes-cbc/pad:none'));
      IF plain IS NOT NULL THEN
        RETURN convert_from(plain, 'UTF8');
      END IF;
    END IF;
  END IF;
  IF left(s, 3) = 'P1$' AND substr(s, 4) ~ '^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$' THEN
    raw := decode(substr(s, 4), 'base64');
    IF length(raw) >= 32 AND length(raw) % 16 = 0 THEN
      iv := substring(raw FROM 1 FOR 16);
      plain := insa_pd_unpad(decrypt_iv(substring(raw FROM 17), substring(k FROM 1 FOR 32), iv, 'aes-cbc/pad:none'));
      IF plain IS NOT NULL AND substring(hmac(plain, substring(k FROM 33 FOR 32), 'sha256') FROM 1 FOR 16) = iv THEN
        RETURN convert_from(plain, 'UTF8');
      END IF;
    END IF;
  END IF;
  IF NOT quiet THEN
    PERFORM set_config('insa.pdfail', (COALESCE(NULLIF(current_setting('insa.pdfail', true), ''), '0')::bigint + 1)::text, false);
    RAISE WARNING 'ORA-20952: a protected personal value failed authentication and reads as empty';
  END IF;
  RETURN NULL;
END
$$;


-- The shown form of a personal value for a reader without the right to it: a resident number
-- keeps its birth date and the digit after it ("800101-1******"), anything else its first third.
CREATE OR REPLACE FUNCTION insa_pd_mask(v text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE
    WHEN v IS NULL THEN NULL
    WHEN v ~ '^[0-9]{6}-?[0-9]{7}$'
      THEN substr(replace(v, '-', ''), 1, 6) || '-' || substr(replace(v, '-', ''), 7, 1) || '******'
    ELSE left(v, (length(v) + 2) / 3) || repeat('*', length(v) - (length(v) + 2) / 3)
  END
$$;

-- Whether this session reads a protected value in full: every session when the database has no
-- user roles and every role that is not a user's (the installation's own); a user's role when it
-- is in the HR group or the value is one of his own employee record. A record's value is his own
-- when the reader names the record's employee (owner_no: the row's employee number, which the
-- screens that show a user his own record pass) and the text is one of his personnel master row;
-- without an owner, only while no other employee's row holds the same text, since a deterministic
-- text equal to his own may be a colleague's (the same address line), which reads masked.
DROP FUNCTION IF EXISTS insa_pd_may_reveal(text);
CREATE OR REPLACE FUNCTION insa_pd_may_reveal(s text, owner_no text DEFAULT NULL) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
BEGIN
  IF me IS NULL THEN
    RETURN true;
  END IF;
  IF pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN true;
  END IF;
  IF owner_no <> me THEN
    RETURN false;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM QA010MS q CROSS JOIN LATERAL json_each_text(to_json(q)) j
                  WHERE q.EMP_NO = me AND j.value = s) THEN
    RETURN false;
  END IF;
  RETURN owner_no IS NOT NULL
      OR NOT EXISTS (SELECT 1 FROM QA010MS q
                      WHERE q.EMP_NO <> me
                        AND s IN (q.EMP_SOC_ID, q.EMP_DOM_ADDR1, q.EMP_DOM_ADDR2, q.EMP_ADDR1, q.EMP_ADDR2,
                                  q.EMP_PHONE_NO, q.EMP_MOBIL_NO, q.EMP_OFFIC_NO, q.EMP_EMAIL));
END
$$;

-- The protected text a session writes: under a random IV for a user's role outside the HR group,
-- so that he cannot have a guess protected and compare it with a stored value (the deterministic
-- text is an oracle that recovers a resident number from its masked form in a million tries); the
-- deterministic text, whose equal values pair in look-ups and joins, for the HR group, which reads
-- every value anyway, and for every role that is no user's (the installation's own, a connection
-- with a key file), as on SQLite.
CREATE OR REPLACE FUNCTION insa_pd_seal(v text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND NOT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN insa_pd_protect_random(v);
  END IF;
  RETURN insa_pd_protect(v);
END
$$;

-- Resident numbers, telephone numbers, e-mail addresses.
CREATE OR REPLACE FUNCTION fn_za010ms_03(v text) RETURNS text
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$ SELECT insa_pd_seal(v) $$;

-- Address lines.
CREATE OR REPLACE FUNCTION fn_za010ms_10(v text) RETURNS text
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$ SELECT insa_pd_seal(v) $$;

-- Whether a stored protected text holds a value: the look-up by a resident or telephone number
-- (INSA_PD_MATCHES(RESI_NO, :pRESI_NO) = 1), which compares the value with the stored text whatever
-- its IV. Since it answers for any guess, a user's role calls it only with the HR group's right
-- (ORA-20953), which reads every value anyway.
CREATE OR REPLACE FUNCTION insa_pd_matches(stored text, v text) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF stored IS NULL OR v IS NULL THEN
    RETURN 0;
  END IF;
  IF insa_session_emp_no() IS NOT NULL AND NOT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RAISE EXCEPTION 'ORA-20953: only the HR department finds a row by a protected personal value';
  END IF;
  IF left(stored, 3) = 'P1$' THEN
    RETURN CASE WHEN stored = insa_pd_protect(v) THEN 1 ELSE 0 END;
  END IF;
  RETURN CASE WHEN insa_pd_reveal(stored) = v THEN 1 ELSE 0 END;
END
$$;

-- Every read of a protected column: the value, or its masked form for a reader without the right.
-- The screens that show a user his own record name the row's employee (owner_no), by which his own
-- values read in full to him whatever other rows hold (insa_pd_may_reveal).
DROP FUNCTION IF EXISTS fn_za010ms_04(text);
CREATE OR REPLACE FUNCTION fn_za010ms_04(s text, owner_no text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF s IS NULL THEN
    RETURN NULL;
  END IF;
  IF insa_pd_may_reveal(s, owner_no) THEN
    RETURN insa_pd_reveal(s);
  END IF;
  RETURN insa_pd_mask(insa_pd_reveal(s));
END
$$;


-- Blind indexes. Beside a protected column that the program joins or looks up on, a column named
-- after it with "_PDX" holds the HMAC-SHA256 (under a key of its own, its first 16 bytes in hex)
-- of the readable value without blanks and hyphens, so that equal values pair whatever the IV of
-- their texts. The server keeps it (insa_pd_index_trigger, insa_pd_keep_indexes); the users'
-- roles outside HR neither read it (insa_apply_grants grants them every other column) nor have a
-- value's index made (INSA_PD_INDEX), since either would compare a guess with a stored value.
CREATE OR REPLACE FUNCTION insa_pd_index_key(k bytea) RETURNS bytea
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT hmac(convert_to('insa personal data index', 'UTF8'), substring(k FROM 33 FOR 32), 'sha256')
$$;

-- Whether the server or the connection has the key.
-- (PL/pgSQL, since the functions are made before the tables of a new database.)
CREATE OR REPLACE FUNCTION insa_pd_has_key() RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  RETURN EXISTS (SELECT 1 FROM ZZ_PD_KEY WHERE ID = 1 AND length(KEY_HEX) = 128)
      OR COALESCE(length(current_setting('insa.pdkey', true)) = 128, false);
END
$$;

-- The index of a readable value; NULL for a value that is empty without its blanks and hyphens.
CREATE OR REPLACE FUNCTION insa_pd_blind(v text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  n text := translate(v, E' \t\r\n-', '');
BEGIN
  IF n IS NULL OR n = '' THEN
    RETURN NULL;
  END IF;
  RETURN encode(substring(hmac(convert_to(n, 'UTF8'), insa_pd_index_key(insa_pd_key()), 'sha256') FROM 1 FOR 16), 'hex');
END
$$;

-- The index of a stored text (NULL when it fails authentication or no key is at hand).
CREATE OR REPLACE FUNCTION insa_pd_blind_stored(s text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
BEGIN
  IF s IS NULL OR NOT insa_pd_has_key() THEN
    RETURN NULL;
  END IF;
  RETURN insa_pd_blind(insa_pd_reveal(s, true));
END
$$;

-- The index of a typed value, for a look-up (RESI_NO_PDX = INSA_PD_INDEX(:pRESI_NO)): the HR
-- group's only (ORA-20953), as INSA_PD_MATCHES.
CREATE OR REPLACE FUNCTION insa_pd_index(v text) RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND NOT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RAISE EXCEPTION 'ORA-20953: only the HR department finds a row by a protected personal value';
  END IF;
  RETURN insa_pd_blind(v);
END
$$;

-- Before a row is written: every "_PDX" column follows its protected column, whatever the writer
-- put into it; an unchanged value keeps its index.
CREATE OR REPLACE FUNCTION insa_pd_index_trigger() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  new_row jsonb := to_jsonb(NEW);
  old_row jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) END;
  made jsonb := '{}';
  c text;
  base text;
BEGIN
  FOR c IN SELECT k FROM jsonb_object_keys(new_row) k WHERE k LIKE '%\_pdx' AND new_row ? left(k, -4) LOOP
    base := left(c, -4);
    IF old_row IS NOT NULL AND (old_row -> base) IS NOT DISTINCT FROM (new_row -> base)
       AND jsonb_typeof(old_row -> c) = 'string' THEN
      made := made || jsonb_build_object(c, old_row -> c);
    ELSE
      made := made || jsonb_build_object(c, insa_pd_blind_stored(new_row ->> base));
      -- A resident number written by a user outside HR counts against his limit, stored or not.
      IF c = 'resi_no_pdx' THEN
        PERFORM insa_count_resident_number(TG_TABLE_NAME, made ->> c);
      END IF;
    END IF;
  END LOOP;
  IF made = '{}' THEN
    RETURN NEW;
  END IF;
  RETURN jsonb_populate_record(NEW, made);
END
$$;

-- After every migration: the trigger on every table of the schema with a "_PDX" column, and the
-- index of every row that lacks it (rows written before, or without a key at hand).
CREATE OR REPLACE FUNCTION insa_pd_keep_indexes() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  s text := current_schema();
  t record;
BEGIN
  FOR t IN
    SELECT c.relname AS tab, a.attname AS idx, left(a.attname, -4) AS base
      FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
     WHERE c.relnamespace = quote_ident(s)::regnamespace AND c.relkind IN ('r', 'p')
       AND a.attnum > 0 AND NOT a.attisdropped AND a.attname LIKE '%\_pdx'
       AND EXISTS (SELECT 1 FROM pg_attribute b WHERE b.attrelid = c.oid AND b.attname = left(a.attname, -4)
                      AND NOT b.attisdropped)
     ORDER BY 1, 2
  LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_trigger g JOIN pg_class c ON c.oid = g.tgrelid
                    WHERE c.relnamespace = quote_ident(s)::regnamespace AND c.relname = t.tab
                      AND g.tgname = 'insa_pd_index') THEN
      EXECUTE format('CREATE TRIGGER insa_pd_index BEFORE INSERT OR UPDATE ON %I.%I'
                     ' FOR EACH ROW EXECUTE FUNCTION %I.insa_pd_index_trigger()', s, t.tab, s);
    END IF;
    IF insa_pd_has_key() THEN
      EXECUTE format('UPDATE %I.%I SET %I = insa_pd_blind_stored(%I) WHERE %I IS NOT NULL AND %I IS NULL',
                     s, t.tab, t.idx, t.base, t.base, t.idx);
    END IF;
  END LOOP;
END
$$;
