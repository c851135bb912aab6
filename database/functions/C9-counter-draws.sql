-- The number counters (ZX950MS) held to what their screens issue: a counter goes no further than
-- its kind's numbers reach (the last serial its screens draw), and a user's transaction draws no
-- more numbers of a counter than it writes rows of the table that carries them (each save draws
-- one number for each row it adds or numbers; the labourers' cards pass over the numbers that rows
-- already carry), checked when the transaction ends.

-- The last serial of a counter kind and prefix (the limit its screens draw to), and the table whose
-- rows carry its numbers; NULL for a kind that no screen draws.
CREATE OR REPLACE FUNCTION insa_counter_bounds(kind text, prefix text, OUT last_serial numeric, OUT carrier text)
LANGUAGE plpgsql IMMUTABLE SET search_path FROM CURRENT AS $$
BEGIN
  SELECT p.last_serial, p.table_name INTO last_serial, carrier FROM insa_person_series() p WHERE p.counter = kind;
  IF FOUND THEN
    RETURN;
  END IF;
  carrier := CASE kind WHEN 'QG310' THEN 'qg310ms' WHEN 'RCAL' THEN 'qe010ms' WHEN 'YCAL' THEN 'qe020ms'
                       WHEN 'QI100' THEN 'qi100ms' WHEN 'QI130' THEN 'qi130ms' WHEN 'QI320' THEN 'qi320ms'
                       WHEN 'BB050' THEN 'bb050ms' WHEN 'BB050RF' THEN 'bb050ms' WHEN 'QI152' THEN 'qi152ms'
                       WHEN 'QI160' THEN 'qi160ms' WHEN 'QI150' THEN 'qi150ms' END;
  -- The gondola barcodes fill twelve digits after their prefix (its first two characters the
  -- counter's mark); the card members, birthday runs and point conversions ten digits; the others
  -- four.
  last_serial := CASE WHEN carrier IS NULL THEN NULL
                      WHEN kind = 'BB050RF' THEN 10::numeric ^ GREATEST(14 - length(prefix), 0) - 1
                      WHEN kind IN ('QG310', 'QI160', 'QI150') THEN 9999999999
                      ELSE 9999 END;
END
$$;

-- A counter moved by a user's transaction, checked when it ends: the numbers drawn in it (above
-- TXN_BASE_NO, the counter before it) no more than the rows it wrote of the table that carries
-- them, the labourers' card numbers passed over beside (rows that carry them already).
CREATE OR REPLACE FUNCTION insa_counter_drawn_rows() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  drawn_to numeric;
  drawn_from numeric;
  b record;
  carried bigint;
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT Z.LAST_NO, Z.TXN_BASE_NO INTO drawn_to, drawn_from FROM ZX950MS Z
   WHERE Z.SEQ_KIND = NEW.SEQ_KIND AND Z.SEQ_PREFIX = NEW.SEQ_PREFIX AND insa_written_here(Z.xmin);
  IF NOT FOUND OR drawn_to <= COALESCE(drawn_from, drawn_to) THEN
    RETURN NULL;
  END IF;
  b := insa_counter_bounds(NEW.SEQ_KIND, NEW.SEQ_PREFIX);
  IF b.carrier IS NULL THEN
    RETURN NULL;
  END IF;
  IF NEW.SEQ_KIND = 'QG310' THEN
    SELECT count(*) INTO carried FROM QG310MS T
     WHERE insa_written_here(T.xmin)
        OR (T.MEMBER_NO ~ '^[0-9]{1,15}$' AND T.MEMBER_NO::numeric > drawn_from AND T.MEMBER_NO::numeric <= drawn_to);
  ELSE
    EXECUTE format('SELECT count(*) FROM %I T WHERE insa_written_here(T.xmin)', b.carrier) INTO carried;
  END IF;
  IF drawn_to - drawn_from > carried THEN
    RAISE EXCEPTION 'ORA-20984: 번호는 저장하는 자료마다 하나씩 발급합니다(ZX950MS %, %: 발급 %건, % 저장 %건)',
      NEW.SEQ_KIND, NEW.SEQ_PREFIX, drawn_to - drawn_from, upper(b.carrier), carried;
  END IF;
  RETURN NULL;
END
$$;

-- Puts the counters' check at the end of the transaction (called by insa_apply_write_rules).
CREATE OR REPLACE FUNCTION insa_apply_counter_draws(s text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  PERFORM insa_put_trigger(s, 'insa_counter_drawn_rows', ARRAY['zx950ms'], 'AFTER INSERT OR UPDATE',
                           'insa_counter_drawn_rows', deferred => true);
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_counter_drawn_rows() FROM PUBLIC', s);
END
$$;
